// The main window's construction: its groups in order, the set-up sequence,
// and closing.
#include "ui/form1.h"

#include "app/error_report.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_base_preload.h"
#include "chords/clock.h"
#include "chords/strum.h"
#include "chords/variant_help.h"
#include "chords/vocabulary.h"
#include "fretboard/fret_grid.h"
#include "fretboard/string_strip.h"
#include "practice/practice_host.h"
#include "ui/practice_window.h"
#include "sound/midi_player.h"
#include "sound/midi_output.h"
#include "shell/widget_helpers.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QToolButton>

using strunova::runHandler;

namespace {

// The main window's background, colour value 14215660.
const QColor WindowColour(236, 233, 216);

} // namespace

TForm1::TForm1(TLLL &logo, strunova::ResourceLibrary &resources, strunova::TChordBase &base,
               const strunova::AppEnvironment &environment, QWidget *parent)
    : QMainWindow(parent), m_model(std::make_unique<strunova::MainWindowModel>()), resLibrary(resources),
      m_logo(logo), m_base(base), m_environment(environment)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Strunova.v5.5"));
    if (m_environment.clock) {
        m_clock = m_environment.clock;
    } else {
        m_ownClock = std::make_unique<strunova::SystemClock>();
        m_clock = m_ownClock.get();
    }

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, WindowColour);
    client->setPalette(palette);
    setCentralWidget(client);

    createChordGroup();
    createVariantGroup();
    createPrintGroup();
    createTabGroup();
    createSettingsGroup();
    createFretboard();
    createMenu();
    // The controls that show the model follow it from here on.
    connect(m_model.get(), &strunova::MainWindowModel::shownChordChanged, this, &TForm1::showShownChord);
    connect(m_model.get(), &strunova::MainWindowModel::namingChanged, this, &TForm1::showNaming);
    connect(m_model.get(), &strunova::MainWindowModel::turnFlagChanged, this, &TForm1::showBoardOrientation);

    // A fixed single border with only the minimise and close buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));

    FormCreate();
    // Written while the windows still exist, when the event loop has ended.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { runHandler([this] { SaveSettings(); }); });
}

TForm1::~TForm1() = default;

// The set-up sequence. Every step runs even when an earlier one failed (its
// error has been shown), so the window never stays half built.
void TForm1::FormCreate()
{
    // The program opens res.rcc before the splash; a library given unopened
    // is opened here.
    runHandler([this] {
        if (!resLibrary.isLoaded())
            resLibrary.load(m_environment.filePath(QStringLiteral("res.rcc")));
    });
    runHandler([this] { loadHintPictures(); });
    runHandler([this] { FillInstrumentList(); });
    runHandler([this] { LoadSettings(); });
    runHandler([this] { OpenOutput(); });
    runHandler([this] {
        const QString baseFile = QStringLiteral("base.zarnik");
        const QString basePath = m_environment.filePath(baseFile);
        if (m_environment.basePreload && m_environment.basePreload->path() == basePath)
            m_environment.basePreload->takeInto(m_base);
        else
            m_base.load(basePath);
        const QString problems = m_base.problemsReport(baseFile);
        if (!problems.isEmpty())
            strunova::reportError(problems);
    });
    runHandler([this] { BuildGrid(); });
    runHandler([this] { sSpeedButton14->click(); });
    runHandler([this] { sSpeedButton9->click(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    hide();
    m_logo.close();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    runHandler([this, event] { FormKeyDown(event); });
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    runHandler([this, event] { FormKeyUp(event); });
}
