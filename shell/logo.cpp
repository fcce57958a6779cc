#include "shell/logo.h"

#include "app/application_title.h"
#include "shell/region_from_bitmap.h"
#include "app/resource_library.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

TLLL::TLLL(const strunova::ResourceLibrary &resources, const QString &programDir, QWidget *parent)
    : QWidget(parent), m_programDir(programDir)
{
    setObjectName(QStringLiteral("TLLL"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(330, 138, 280, 25);
    Gauge1->setRange(0, GaugeMax);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TLLL::Timer1Timer);

    FormCreate(resources);
}

TLLL::~TLLL()
{
    if (m_fontId >= 0)
        QFontDatabase::removeApplicationFont(m_fontId);
}

void TLLL::FormCreate(const strunova::ResourceLibrary &resources)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    // The application's title, which the task bar shows for the run.
    setWindowTitle(strunova::ApplicationTitle);
    setAttribute(Qt::WA_TranslucentBackground, false);
    const QPixmap picture = resources.pixmap(QStringLiteral("SPLASH"));
    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, picture.width(), picture.height());
    setFixedSize(picture.size());
    if (const auto region = strunova::RegionFromBitmap(picture.toImage()))
        setMask(*region);
    move(centredOnScreen(size()));
    // The font is the program's own for this run only; a missing file just
    // leaves it unavailable.
    m_fontId = QFontDatabase::addApplicationFont(QDir(m_programDir).filePath(QStringLiteral("CALIBRI.TTF")));
}

QPoint TLLL::centredOnScreen(QSize size)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 800);
    return {screenSize.width() / 2 - size.width() / 2, screenSize.height() / 2 - size.height() / 2};
}

void TLLL::setMainWindow(QWidget *mainWindow)
{
    m_mainWindow = mainWindow;
    startGaugeWhenReady();
}

void TLLL::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startGaugeWhenReady();
}

// A gauge that ran while a start-up message was open would fill before
// there was a main window to hand over to, and leave the splash up for good.
void TLLL::startGaugeWhenReady()
{
    if (m_mainWindow && isVisible() && Gauge1->value() < GaugeMax && !Timer1->isActive())
        Timer1->start();
}

void TLLL::Timer1Timer()
{
    Gauge1->setValue(std::min(GaugeMax, Gauge1->value() + GaugeStep));
    if (Gauge1->value() < GaugeMax)
        return;
    Timer1->stop();
    hide();
    if (m_mainWindow) {
        // Centred by its frame, so the native window is made first: before
        // that the frame is unknown and the window would land off centre
        // by half of it.
        m_mainWindow->winId();
        m_mainWindow->move(centredOnScreen(m_mainWindow->frameGeometry().size()));
        m_mainWindow->show();
    }
}

void TLLL::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    event->accept();
    QCoreApplication::quit();
}
