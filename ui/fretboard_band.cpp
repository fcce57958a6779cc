#include "ui/fretboard_band.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/fingering.h"
#include "chords/note_names.h"
#include "chords/strum.h"
#include "chords/instrument.h"
#include "fretboard/board_layout.h"
#include "fretboard/board_picture.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "fretboard/string_strip.h"
#include "model/main_window_model.h"
#include "shell/virtual_key.h"
#include "shell/widget_helpers.h"
#include "sound/midi_player.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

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
// keys 1 to 7 pluck; the chord lists keep their own keys while they hold it.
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

// The strings the band lays out for an instrument.
int stringsOf(const strunova::Instrument &instrument)
{
    return std::clamp(instrument.stringCount(), strunova::MinStrings, strunova::MaxStrings);
}

} // namespace

FretboardBand::FretboardBand(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *client,
                             QWidget *window)
    : QObject(window), m_model(model), m_resources(resources), m_strings(strunova::StringCount),
      m_client(client), m_window(window), m_grid(std::make_unique<strunova::TFretGrid>()), keyHeld(size_t(strunova::MaxStrings))
{
    using namespace strunova;
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(BoardLeft, BoardTop, BoardWidth, BoardHeight);
    Image1->setAlignment(Qt::AlignCenter);
    new BoardFocusFilter(Image1, window);

    // Created after the picture, so they lie above it; the grid's cells,
    // built later, lie above both.
    hoverBand = new StringHoverBand(Image1, {});
    makeStrips();

    const QString frets = QString::fromStdString(fretNumberCaption());
    sLabelFX1 = makeCaption(client, QStringLiteral("sLabelFX1"), {38, 399, 920, 28}, 16);
    sLabelFX1->setText(frets);
    sLabelFX3 = makeCaption(client, QStringLiteral("sLabelFX3"), {38, 535, 920, 28}, 16);
    sLabelFX3->setText(frets);
    for (GlowLabel *caption : {sLabelFX1, sLabelFX3}) {
        caption->setAccessibleName(tr("Номера ладов"));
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

    connect(&m_model, &MainWindowModel::namingChanged, this, &FretboardBand::showNaming);
    connect(&m_model, &MainWindowModel::turnFlagChanged, this, &FretboardBand::showBoardOrientation);
    // The window starts on the standard guitar; the settings may change it.
    connect(&m_model, &MainWindowModel::instrumentChanged, this, &FretboardBand::followInstrument);
}

FretboardBand::~FretboardBand() = default;

void FretboardBand::BuildGrid()
{
    using namespace strunova;
    m_grid->BuildGrid(m_client);
    if (m_model.instrument() != standardGuitar()) {
        m_grid->SetStrings(m_model.instrument());
        m_grid->PlaceCells(m_model.turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal);
    }
}

// One strip per string, Image2 for string 1 on; strips of strings the
// instrument lacks go. A new strip lies just above the others, under the
// captions and the grid, as the first ones do.
void FretboardBand::makeStrips()
{
    using namespace strunova;
    while (int(stringStrips.size()) > m_strings) {
        delete stringStrips.back();
        stringStrips.pop_back();
    }
    const BoardOrientation orientation = m_model.turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal;
    for (int string = int(stringStrips.size()) + 1; string <= m_strings; ++string) {
        auto *strip = new StringStrip(string, m_client);
        strip->setObjectName(QStringLiteral("Image%1").arg(string + 1));
        strip->setGeometry(stripLeft(string), stripTop(m_strings, orientation, string), StripWidth, StripHeight);
        if (sLabelFX1)
            strip->stackUnder(sLabelFX1);
        strip->setVisible(stripsShown);
        connect(strip, &StringStrip::mouseMoved, this,
                [this](int s) { runHandler([this, s] { StringMouseMove(s); }); });
        stringStrips.push_back(strip);
    }
    hoverBand->setStrips(stringStrips);
}

QPixmap FretboardBand::boardPicture(strunova::BoardOrientation orientation)
{
    using namespace strunova;
    if (m_strings == StringCount)
        return m_resources.pixmap(latin(boardPictureName(orientation)));
    QPixmap &drawn = drawnBoards[{m_strings, int(orientation)}];
    if (drawn.isNull())
        drawn = QPixmap::fromImage(drawBoardPicture(m_strings, orientation));
    return drawn;
}

// The band for the model's instrument: a row of cells and a strip per
// string, the board and the window as tall as the rows need, the captions
// below and beside the board moved and grown with it.
void FretboardBand::followInstrument()
{
    using namespace strunova;
    const int strings = stringsOf(m_model.instrument());
    const int oldClientHeight = m_client->height();
    m_strings = strings;
    const int newClientHeight = clientHeight(strings);
    m_client->setFixedHeight(newClientHeight);
    if (newClientHeight != oldClientHeight)
        m_window->setFixedHeight(m_window->height() + newClientHeight - oldClientHeight);

    Image1->setGeometry(BoardLeft, BoardTop, BoardWidth, boardHeight(strings));
    makeStrips();
    sLabelFX3->move(sLabelFX3->x(), lowerFretCaptionTop(strings));
    for (GlowLabel *side : {sLabelFX5, sLabelFX2})
        side->resize(side->width(), stringCaptionHeight(strings));

    if (m_grid->isBuilt()) {
        m_grid->board()->setGeometry(m_client->rect());
        m_grid->SetStrings(m_model.instrument());
        showNaming();
    }
    showBoardOrientation();
    // Before the first flip the board has no picture yet; that flip loads it.
    if (!Image1->pixmap().isNull()) {
        const BoardOrientation orientation = m_model.turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal;
        Image1->setPixmap(boardPicture(orientation));
    }
}

void FretboardBand::showAllNotes()
{
    m_grid->ShowAllCells(strunova::BlueWord);
}

void FretboardBand::FlipBoard()
{
    using namespace strunova;
    const BoardOrientation next = m_model.turnFlag() ? BoardOrientation::Normal : BoardOrientation::Turned;
    // The picture comes first: without it the board stays as it is, and the
    // next flip tries the same way again.
    QPixmap picture = boardPicture(next);
    if (picture.width() > Image1->width() || picture.height() > Image1->height())
        picture = picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(picture);
    m_model.setTurnFlag(next == BoardOrientation::Turned);
}

// Lays the strings out as the flag says. The flag read from the settings
// before the board exists only tells the first flip which way to go.
void FretboardBand::showBoardOrientation()
{
    using namespace strunova;
    if (!m_grid->isBuilt())
        return;
    const BoardOrientation orientation = m_model.turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal;
    const QString numbers = QString::fromStdString(stringNumberCaption(m_strings, orientation));
    sLabelFX5->setText(numbers);
    sLabelFX2->setText(numbers);
    for (GlowLabel *caption : {sLabelFX5, sLabelFX2}) {
        caption->setAccessibleName(tr("Номера струн"));
        caption->setAccessibleDescription(tr("Сверху вниз: %1").arg(numbers.simplified()));
    }
    for (int string = 1; string <= m_strings; ++string) {
        StringStrip *strip = stringStrips[size_t(string - 1)];
        strip->move(strip->x(), stripTop(m_strings, orientation, string));
    }
    m_grid->PlaceCells(orientation);
}

// The grid in the model's naming.
void FretboardBand::showNaming()
{
    using namespace strunova;
    const Instrument &instrument = m_model.instrument();
    for (int string = 1; string <= std::min(m_grid->stringCount(), instrument.stringCount()); ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            // A note whose name depends on an unnamed system keeps its text.
            const QString name = m_model.noteName(cellNote(instrument, string, fret));
            if (!name.isEmpty())
                m_grid->SetCellText(string, fret, name);
        }
    }
}

void FretboardBand::lightChord(const strunova::Fingering &shape)
{
    using namespace strunova;
    m_grid->HideAllCells();
    for (int string = 1; string <= std::min(shape.stringCount(), m_strings); ++string) {
        const int fret = shape.fret(string);
        const int finger = shape.finger(string);
        if (fret < 0 || fret >= FretCount || finger < 0 || finger >= int(FingerColors.size()))
            continue;
        // A string with no finger known is shown as an open string's black.
        m_grid->ShowCell(string, fret, FingerColors[size_t(finger)], finger);
    }
}

void FretboardBand::showStrips()
{
    stripsShown = true;
    for (strunova::StringStrip *strip : stringStrips)
        strip->setVisible(true);
}

void FretboardBand::StringMouseMove(int string)
{
    Q_EMIT stringPlucked(string);
    if (m_player && size_t(string - 1) < m_player->currentNotes.size())
        m_player->NoteOn(m_player->currentNotes[size_t(string - 1)]);
    releaseTicks = 0;
    if (!Timer1->isActive())
        Timer1->start();
}

void FretboardBand::Timer1Timer()
{
    ++releaseTicks;
    if (releaseTicks != ReleaseAfterTicks)
        return;
    if (m_player) {
        for (quint32 word : m_player->currentNotes)
            m_player->NoteOff(word);
    }
    Timer1->stop();
}

int FretboardBand::pluckedStrings() const
{
    // The keys pluck the strings the instrument played has.
    return m_player ? int(m_player->currentNotes.size()) : m_strings;
}

bool FretboardBand::stringKeyDown(int key)
{
    const int string = key - strunova::VirtualKey::Digit1 + 1;
    if (string < 1 || string > pluckedStrings())
        return false;
    const size_t s = size_t(string - 1);
    // The keyboard's auto-repeat finds the flag set: a held key sounds once.
    if (!keyHeld[s]) {
        Q_EMIT stringPlucked(string);
        if (m_player)
            m_player->NoteOn(m_player->currentNotes[s]);
        keyHeld[s] = true;
    }
    return true;
}

bool FretboardBand::stringKeyUp(int key, bool autoRepeat)
{
    const int string = key - strunova::VirtualKey::Digit1 + 1;
    if (string < 1 || string > pluckedStrings())
        return false;
    // Auto-repeat sends a release before every repeated press; only the
    // real release ends the note.
    if (!autoRepeat) {
        const size_t s = size_t(string - 1);
        if (m_player)
            m_player->NoteOffQuiet(m_player->currentNotes[s]);
        keyHeld[s] = false;
    }
    return true;
}
