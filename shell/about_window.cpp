/*
 * Builds the fixed-size about window: a banner strip filled from outside through setBanner, a
 * shadowed title and credit line, and two plain text labels. Closing the window only hides it, and
 * the same object is shown again later. While it is visible and not closing, losing activation to
 * another window of this program makes it take the activation back once the switch has settled.
 * changeEvent routes each activation change to FormActivate or FormDeactivate, and the closing
 * flag that FormClose sets keeps that reclaim from fighting a close.
 */
#include "shell/about_window.h"

#include "app/error_report.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPalette>
#include <QKeyEvent>
#include <QTimer>

namespace {

const QColor WindowColour(236, 233, 216);

// Colour words are laid out 0x00BBGGRR.
QColor colourFromWord(quint32 word)
{
    // The low byte is red and the third byte blue, so the word 0x00112233 gives red 0x33, green
    // 0x22 and blue 0x11. The top byte is ignored.
    return QColor(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                  static_cast<int>((word >> 16) & 0xFF));
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    // Line breaks become spaces and runs of spaces collapse, so a screen reader reads each padded
    // two-line text below as one plain sentence.
    label->setAccessibleName(QString(text).replace(u'\n', u' ').simplified());
    return label;
}

// A soft halo of the given colour around the text.
void addShadow(QLabel *label, quint32 colourWord)
{
    // The label parents the effect and so owns it; a label carries one graphics effect at a time.
    auto *effect = new QGraphicsDropShadowEffect(label);
    effect->setColor(colourFromWord(colourWord));
    effect->setBlurRadius(12);
    effect->setOffset(1, 1);
    label->setGraphicsEffect(effect);
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QCoreApplication::translate("TForm2", "О Программе"));
    // Only a close button on the title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColour);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ClientWidth, 81);
    // Whatever picture setBanner is given is stretched to the full width and the 81-pixel strip.
    Image1->setScaledContents(true);

    const QString sansSerif = QStringLiteral("MS Sans Serif");
    sLabelFX1 = makeLabel(this, QStringLiteral("sLabelFX1"), QStringLiteral("Strunova v5.5"), {48, 40, 240, 28},
                          pixelFont(sansSerif, 19));
    addShadow(sLabelFX1, 12329998);
    // The title lies on the light banner whatever the skin: its colour is the banner's.
    sLabelFX1->setStyleSheet(QStringLiteral("color: #1b2f5e; background: transparent;"));

    sLabelFX2 = makeLabel(this, QStringLiteral("sLabelFX2"), QCoreApplication::translate("TForm2", "Авторы: команда Strunova"),
                          {16, 120, 297, 33}, pixelFont(sansSerif, 17));
    sLabelFX2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addShadow(sLabelFX2, 11219235);

    sLabel1 = makeLabel(this, QStringLiteral("sLabel1"),
                        QStringLiteral("           По вопросам обращаться:\n"
                                       "     strunova-team@users.noreply.local"),
                        {44, 144, 253, 41}, pixelFont(sansSerif, 13));
    sLabel1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    sLabel2 = makeLabel(this, QStringLiteral("sLabel2"),
                        QStringLiteral("                       При создании программы\n"
                                       "              не постродало ни одной гитары :-)) "),
                        {8, 184, 305, 41}, pixelFont(sansSerif, 13));

    // The banner lies under the labels that overlap it.
    Image1->lower();
}

void TForm2::setBanner(const QPixmap &picture)
{
    Image1->setPixmap(picture);
}

bool TForm2::hasBanner() const
{
    // This is false until setBanner receives a non-null pixmap, and false again if a null one
    // replaces it.
    return !Image1->pixmap().isNull();
}

void TForm2::FormActivate()
{
    // A window shown again after a close must reclaim activation again, so the flag from the last
    // close is cleared here.
    closing = false;
}

void TForm2::FormDeactivate()
{
    if (closing)
        return;
    // Another window of this program took the activation: take it back once
    // the switch has settled. Switching to another program is left alone.
    QTimer::singleShot(0, this, [this] {
        strunova::runHandler([this] {
            QWidget *active = QApplication::activeWindow();
            // The state is checked afresh because the window may have been closed or hidden before
            // the timer fired. A null active window means another program took the focus.
            if (closing || !isVisible() || active == nullptr || active == this)
                return;
            // A message box waiting for an answer keeps the front.
            if (QApplication::activeModalWidget() != nullptr)
                return;
            raise();
            activateWindow();
        });
    });
}

void TForm2::FormClose()
{
    // The flag is set before hide() because hiding triggers a deactivation, and that deactivation
    // must not pull the window back.
    closing = true;
    hide();
}

void TForm2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            strunova::runHandler([this] { FormActivate(); });
        else
            strunova::runHandler([this] { FormDeactivate(); });
    }
    QWidget::changeEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the window; Escape with any modifier goes on to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // Closing only hides: the window lives until the program ends.
    event->accept();
    // The event is accepted so the close goes through, and FormClose then hides the window rather
    // than destroying it.
    strunova::runHandler([this] { FormClose(); });
}
