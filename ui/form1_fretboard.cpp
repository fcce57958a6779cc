// The fretboard band: note grid, captions, spelling, flip and plucking.
#include "ui/form1.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "shell/virtual_key.h"
#include "fretboard/board_layout.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "chords/note_names.h"
#include "fretboard/string_strip.h"
#include "sound/midi_player.h"
#include "shell/widget_helpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

using strunova::runHandler;

namespace {

// Mouse plucks ring on until this many release-timer ticks pass without a move.
constexpr quint8 ReleaseAfterTicks = 20;
constexpr int ReleaseTickMs = 100;

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Clicking the board gives the keyboard to the window itself, so that the
// keys 1 to 6 pluck; the chord lists keep their own keys while they hold it.
class BoardFocusFilter : public QObject {
public:
    BoardFocusFilter(QWidget *board, QWidget *window) : QObject(board), m_window(window)
    {
        board->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_window->setFocus(Qt::MouseFocusReason);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

strunova::GlowLabel *makeCaption(QWidget *parent, const QString &name, const QRect &place, int pixels)
{
    auto *caption = new strunova::GlowLabel(parent);
    caption->setObjectName(name);
    caption->setAutoSize(false);
    caption->setGeometry(place);
    caption->setFont(strunova::widgets::pixelFont(QStringLiteral("Tahoma"), pixels));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A light halo lifts the numbers off the board's edge without darkening them.
    caption->setGlowColour(Qt::white);
    return caption;
}

} // namespace

void TForm1::createFretboard()
{
    using namespace strunova;
    // The window takes the keyboard when a click lands on no control.
    setFocusPolicy(Qt::ClickFocus);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(BoardLeft, BoardTop, BoardWidth, BoardHeight);
    Image1->setAlignment(Qt::AlignCenter);
    new BoardFocusFilter(Image1, this);

    // Created after the picture, so they lie above it; the grid's cells,
    // built later, lie above both.
    for (int string = 1; string <= StringCount; ++string) {
        auto *strip = new StringStrip(string, client);
        strip->setObjectName(QStringLiteral("Image%1").arg(string + 1));
        strip->setGeometry(StripLeft[size_t(string - 1)], StripTop(BoardOrientation::Normal, string), StripWidth,
                           StripHeight);
        strip->hide();
        connect(strip, &StringStrip::mouseMoved, this,
                [this](int s) { runHandler([this, s] { StringMouseMove(s); }); });
        stringStrips.push_back(strip);
    }
    new StringHoverBand(Image1, stringStrips);

    const QString frets = QString::fromStdString(fretNumberCaption());
    sLabelFX1 = makeCaption(client, QStringLiteral("sLabelFX1"), {38, 399, 920, 28}, 16);
    sLabelFX1->setText(frets);
    sLabelFX3 = makeCaption(client, QStringLiteral("sLabelFX3"), {38, 535, 920, 28}, 16);
    sLabelFX3->setText(frets);
    for (GlowLabel *caption : {sLabelFX1, sLabelFX3}) {
        caption->setAccessibleName(QStringLiteral("Номера ладов"));
        caption->setAccessibleDescription(frets.simplified());
    }
    for (GlowLabel **side : {&sLabelFX5, &sLabelFX2}) {
        const bool left = side == &sLabelFX5;
        *side = makeCaption(client, left ? QStringLiteral("sLabelFX5") : QStringLiteral("sLabelFX2"),
                            {left ? 6 : 959, 412, 20, 130}, 17);
        (*side)->setAlignment(Qt::AlignCenter);
        (*side)->setWordWrap(true);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(ReleaseTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { runHandler([this] { Timer1Timer(); }); });

    m_grid = std::make_unique<TFretGrid>();

    connect(sSpeedButton9, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton9Click(); }); });
    connect(sSpeedButton10, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton10Click(); }); });
    connect(sComboBox2, &QComboBox::activated, this, [this] { runHandler([this] { sComboBox2Change(); }); });
}

void TForm1::BuildGrid()
{
    m_grid->BuildGrid(client);
}

void TForm1::N6Click()
{
    m_grid->ShowAllCells(strunova::BlueWord);
}

void TForm1::FlipBoard()
{
    using namespace strunova;
    const BoardOrientation next = m_model->turnFlag() ? BoardOrientation::Normal : BoardOrientation::Turned;
    // The picture comes first: without it the board stays as it is, and the
    // next flip tries the same way again.
    QPixmap picture = resLibrary.pixmap(latin(boardPictureName(next)));
    if (picture.width() > Image1->width() || picture.height() > Image1->height())
        picture = picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(picture);
    m_model->setTurnFlag(next == BoardOrientation::Turned);
}

// Lays the strings out as the flag says. The flag read from the settings
// before the board exists only tells the first flip which way to go.
void TForm1::showBoardOrientation()
{
    using namespace strunova;
    if (!m_grid || !m_grid->isBuilt())
        return;
    const BoardOrientation orientation = m_model->turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal;
    const QString numbers = latin(stringNumberCaption(orientation));
    sLabelFX5->setText(numbers);
    sLabelFX2->setText(numbers);
    for (GlowLabel *caption : {sLabelFX5, sLabelFX2}) {
        caption->setAccessibleName(QStringLiteral("Номера струн"));
        caption->setAccessibleDescription(QStringLiteral("Сверху вниз: %1").arg(numbers.simplified()));
    }
    for (int string = 1; string <= StringCount; ++string) {
        StringStrip *strip = stringStrips[size_t(string - 1)];
        strip->move(strip->x(), StripTop(orientation, string));
    }
    m_grid->PlaceCells(orientation);
}

void TForm1::sSpeedButton9Click()
{
    ApplySpelling(strunova::Spelling::Sharps);
}

void TForm1::sSpeedButton10Click()
{
    ApplySpelling(strunova::Spelling::Flats);
}

void TForm1::sComboBox2Change()
{
    // The spelling in use, again in the naming system just chosen.
    if (m_model->spelling() == strunova::Spelling::Sharps)
        sSpeedButton9->click();
    else
        sSpeedButton10->click();
}

void TForm1::ApplySpelling(strunova::Spelling spelling)
{
    using namespace strunova;
    // Both glyphs are fetched before anything changes, so a missing picture
    // leaves the buttons, the lists and the grid as they were.
    const SpellingGlyphs glyphs = spellingGlyphs(spelling);
    const QPixmap sharpGlyph = resLibrary.pixmap(latin(glyphs.sharpButton));
    const QPixmap flatGlyph = resLibrary.pixmap(latin(glyphs.flatButton));
    sSpeedButton9->setIcon(sharpGlyph);
    sSpeedButton10->setIcon(flatGlyph);
    m_model->setNaming(spelling, sComboBox2->currentIndex());
}

// The lists and the grid in the model's naming. They start in sharps "США",
// as the model does.
void TForm1::showNaming()
{
    using namespace strunova;
    RefillNoteSelector(sComboBoxEx1);
    RefillNoteSelector(sComboBox1);
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            // A note whose name depends on an unnamed system keeps its text.
            const QString name = m_model->noteName(CellNote(string, fret));
            if (!name.isEmpty())
                m_grid->SetCellText(string, fret, name);
        }
    }
}

void TForm1::RefillNoteSelector(QComboBox *selector)
{
    const QSignalBlocker quiet(selector);
    const int selected = selector->currentIndex();
    selector->clear();
    // The notes a naming leaves out are the last ones, so item k stays note k.
    for (int note = 0; note < 12; ++note) {
        const QString name = m_model->noteName(note);
        if (!name.isEmpty())
            selector->addItem(name);
    }
    // An index past a shortened list selects nothing.
    selector->setCurrentIndex(selected < selector->count() ? selected : -1);
}

void TForm1::StringMouseMove(int string)
{
    Q_EMIT stringPlucked(string);
    if (m_midiPlayer)
        m_midiPlayer->NoteOn(m_midiPlayer->currentNotes[size_t(string - 1)]);
    releaseTicks = 0;
    if (!Timer1->isActive())
        Timer1->start();
}

void TForm1::Timer1Timer()
{
    ++releaseTicks;
    if (releaseTicks != ReleaseAfterTicks)
        return;
    if (m_midiPlayer) {
        for (quint32 word : m_midiPlayer->currentNotes)
            m_midiPlayer->NoteOff(word);
    }
    Timer1->stop();
}

// The window's own keys act only while the window itself holds the keyboard:
// a key that a focused control passes on to its parents is not ours.
static bool windowHoldsKeyboard(const QWidget *window)
{
    const QWidget *focus = window->focusWidget();
    return focus == nullptr || focus == window;
}

void TForm1::FormKeyDown(QKeyEvent *event)
{
    namespace Key = strunova::VirtualKey;
    if (!windowHoldsKeyboard(this)) {
        event->ignore();
        return;
    }
    const int key = strunova::virtualKey(event);
    if (key >= Key::Digit1 && key <= Key::Digit6) {
        const size_t s = size_t(key - Key::Digit1);
        // The keyboard's auto-repeat finds the flag set: a held key sounds once.
        if (!keyHeld[s]) {
            Q_EMIT stringPlucked(static_cast<int>(s) + 1);
            if (m_midiPlayer)
                m_midiPlayer->NoteOn(m_midiPlayer->currentNotes[s]);
            keyHeld[s] = true;
        }
    } else if (!printListKeyDown(key)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::FormKeyUp(QKeyEvent *event)
{
    namespace Key = strunova::VirtualKey;
    const int key = strunova::virtualKey(event);
    if (!windowHoldsKeyboard(this) || key < Key::Digit1 || key > Key::Digit6) {
        event->ignore();
        return;
    }
    // Auto-repeat sends a release before every repeated press; only the
    // real release ends the note.
    if (!event->isAutoRepeat()) {
        const size_t s = size_t(key - Key::Digit1);
        if (m_midiPlayer)
            m_midiPlayer->NoteOffQuiet(m_midiPlayer->currentNotes[s]);
        keyHeld[s] = false;
    }
    event->accept();
}
