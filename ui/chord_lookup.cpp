#include "ui/chord_lookup.h"

#include "chordgen/instrument_chords.h"
#include "chords/chord_base.h"
#include "chords/clock.h"
#include "chords/instrument.h"
#include "chords/strum.h"
#include "fretboard/fret_grid.h"
#include "model/main_window_model.h"
#include "sound/midi_player.h"
#include "ui/fretboard_band.h"
#include "ui/variant_pane.h"

#include <QScopeGuard>

#include <algorithm>

// The strum's view of the window: the grid, the model's direction and speed,
// the player and the clock, each read when the strum asks.
class BoardStrumPort final : public strunova::StrumPort {
public:
    explicit BoardStrumPort(ChordLookup &lookup) : m_lookup(lookup) {}

    void hideAllCells() override { m_lookup.m_board.grid()->HideAllCells(); }
    void showCell(int string, int fret, quint32 colourWord) override
    {
        // The strum colours a cell by its finger; the colour tells the finger back.
        const auto colour = std::find(strunova::FingerColors.begin(), strunova::FingerColors.end(), colourWord);
        const int finger = colour == strunova::FingerColors.end()
                               ? -1
                               : static_cast<int>(colour - strunova::FingerColors.begin());
        m_lookup.m_board.grid()->ShowCell(string, fret, colourWord, finger);
    }
    bool playsOneToSix() const override { return !m_lookup.m_model.strumsSixToOne(); }
    bool playsSixToOne() const override { return m_lookup.m_model.strumsSixToOne(); }
    int stepDelayMs() const override { return m_lookup.m_model.speed(); }
    void noteOn(quint32 word) override
    {
        if (m_lookup.m_player)
            m_lookup.m_player->NoteOn(word);
    }
    void noteOff(quint32 word) override
    {
        if (m_lookup.m_player)
            m_lookup.m_player->NoteOff(word);
    }
    strunova::Clock &clock() override { return m_lookup.m_clock; }

private:
    ChordLookup &m_lookup;
};

ChordLookup::ChordLookup(strunova::MainWindowModel &model, strunova::TChordBase &base, VariantPane &variants,
                         FretboardBand &board, strunova::Clock &clock, QObject *parent)
    : QObject(parent), m_model(model), m_base(base), m_variants(variants), m_board(board), m_clock(clock),
      m_preparer(std::make_unique<strunova::ChordTablePreparer>())
{
    connect(&m_model, &strunova::MainWindowModel::instrumentChanged, this, &ChordLookup::followInstrument);
}

// The walk ends before the window's objects go.
ChordLookup::~ChordLookup() = default;

void ChordLookup::followInstrument()
{
    const strunova::Instrument &instrument = m_model.instrument();
    if (strunova::tunedAsStandardGuitar(instrument))
        m_preparer->stop();
    else
        m_preparer->prepare(instrument);
    showAgainOnInstrument();
}

// What the grid tells assistive technology while the chord is marked on it.
void ChordLookup::describeOnGrid(const strunova::TChordRecord &record)
{
    m_board.grid()->setShownChord(tr("Аккорд %1 (%2), вариант %3 из %4")
                                      .arg(strunova::chordName(record, *this), record.fingering.tablature())
                                      .arg(record.variantNumber)
                                      .arg(record.variantCount));
}

void ChordLookup::showAgainOnInstrument()
{
    // A strum under way lets events run; the chord it plays stays.
    if (m_lookupRunning)
        return;
    const strunova::ShownChord &shown = m_model.shownChord();
    if (shown.failed() || !shown.record)
        return;
    strunova::TChordSelection chord{shown.record->root, shown.record->kind, shown.record->bass};
    m_model.setSelection(chord);
    // The new instrument may have fewer variants than the buttons showing.
    hideVariantButtons();
    std::optional<strunova::TChordRecord> line;
    if (strunova::tunedAsStandardGuitar(m_model.instrument())) {
        if (const strunova::TChordRecord *found = strunova::findVariantLine(m_base, chord, 1)) {
            strunova::showLineWithoutSound(*found, chord, *this);
            line = *found;
        }
    } else {
        line = showOnInstrument(1);
    }
    if (!line) {
        hideVariantButtons();
        showFailure(strunova::NoChordText);
        m_board.grid()->HideAllCells();
        return;
    }
    m_board.lightChord(line->fingering);
    describeOnGrid(*line);
}

void ChordLookup::penie(quint8 variant, bool keepSelection, const strunova::TChordSelection &chosen)
{
    // The strum lets events run between its notes; a lookup asked for by a
    // key route in the meantime is refused rather than nested.
    if (m_lookupRunning)
        return;
    m_lookupRunning = true;
    Q_EMIT lookupStarted();

    if (m_enableControls)
        m_enableControls(false);
    const auto unlock = qScopeGuard([&] {
        if (m_enableControls)
            m_enableControls(true);
        m_lookupRunning = false;
    });

    m_board.showStrips();
    if (!keepSelection) {
        hideVariantButtons();
        showFailure(strunova::NoChordText);
        m_model.setSelection(chosen);
    }
    // The model takes each shown line's chord as it is shown (showChord), so
    // an error in the middle leaves it on the chord on screen.
    // The base holds the standard guitar's chords alone.
    if (!strunova::tunedAsStandardGuitar(m_model.instrument())) {
        lookUpOnInstrument(variant);
        return;
    }
    strunova::TChordSelection scanned = m_model.selection();
    strunova::lookUp(m_base, scanned, variant, m_model.tabKey(), *this);
}

namespace {

// A variant on the instrument as a line: the chord's fields as the base
// writes them and the instrument's fingering, with no fret mask (the
// instrument's strum walks the fingering).
strunova::TChordRecord instrumentLine(const strunova::Instrument &instrument, const strunova::TChordSelection &chord,
                                      const strunova::theory::InstrumentVoicing &voicing, int number, int count)
{
    strunova::TChordRecord line;
    line.root = chord.root;
    line.kind = chord.kind;
    line.bass = chord.bass;
    line.fingering = strunova::theory::toFingering(instrument, voicing);
    line.tab = line.fingering.baseTab();
    line.fingers = line.fingering.fingerDigits();
    line.variantNumber = quint8(number);
    line.variantCount = quint8(count);
    return line;
}

} // namespace

void ChordLookup::lookUpOnInstrument(quint8 variant)
{
    if (variant == 0) {
        lookUpTablatureOnInstrument();
        return;
    }
    if (const std::optional<strunova::TChordRecord> shown = showOnInstrument(variant))
        strumOnInstrument(*shown);
}

std::optional<strunova::TChordRecord> ChordLookup::showOnInstrument(quint8 variant)
{
    const strunova::Instrument &instrument = m_model.instrument();
    const strunova::TChordSelection chord = m_model.selection();
    const std::optional<strunova::ChordId> id = [&chord] {
        strunova::TChordRecord asked;
        asked.root = chord.root;
        asked.kind = chord.kind;
        asked.bass = chord.bass;
        return strunova::chordIdOf(asked);
    }();
    if (!id) {
        showFailure(strunova::NoChordText);
        return std::nullopt;
    }
    const std::vector<strunova::theory::InstrumentVoicing> variants =
        strunova::InstrumentChords::session().variants(instrument, *id);
    const int count = std::min<int>(int(variants.size()), VariantPane::ButtonCount);
    if (variant > count) {
        showFailure(strunova::NoChordText);
        return std::nullopt;
    }
    const strunova::TChordRecord shown = instrumentLine(instrument, chord, variants[size_t(variant - 1)], variant, count);
    m_model.showFound(strunova::chordName(shown, *this), shown.fingering.tablature(), shown);
    for (int k = 1; k <= count; ++k) {
        const strunova::TChordRecord line = instrumentLine(instrument, chord, variants[size_t(k - 1)], k, count);
        m_variants.showDiagram(k, instrument, line.fingering);
        m_variants.describe(k, strunova::variantDescription(strunova::chordName(line, *this), line));
    }
    return shown;
}

void ChordLookup::lookUpTablatureOnInstrument()
{
    const strunova::Instrument &instrument = m_model.instrument();
    const std::optional<strunova::Fingering> &typed = m_model.tabKey();
    if (!typed || typed->stringCount() != instrument.stringCount()) {
        showFailure(strunova::NoChordText);
        return;
    }
    // The most usual reading of the typed shape names the chord; its
    // variants fill the buttons, and the typed shape is the one shown.
    const std::vector<strunova::ChordId> readings =
        strunova::theory::instrumentChordReadings(instrument, strunova::theory::wideShape(*typed));
    if (readings.empty()) {
        showFailure(strunova::NoChordText);
        return;
    }
    const strunova::ChordId chord = readings.front();
    const strunova::TChordSelection selection{QString::number(chord.root), strunova::chordKinds().at(chord.kind),
                                              QString::number(chord.bass)};
    m_model.setSelection(selection);
    const std::vector<strunova::theory::InstrumentVoicing> variants =
        strunova::InstrumentChords::session().variants(instrument, chord);
    const int count = std::min<int>(int(variants.size()), VariantPane::ButtonCount);
    int number = 0;
    for (int k = 1; k <= count; ++k) {
        const strunova::TChordRecord line = instrumentLine(instrument, selection, variants[size_t(k - 1)], k, count);
        if (line.fingering.sameFrets(*typed))
            number = k;
        m_variants.showDiagram(k, instrument, line.fingering);
        m_variants.describe(k, strunova::variantDescription(strunova::chordName(line, *this), line));
    }
    strunova::TChordRecord shown;
    shown.root = selection.root;
    shown.kind = selection.kind;
    shown.bass = selection.bass;
    shown.fingering = *typed;
    shown.tab = typed->baseTab();
    shown.fingers = typed->fingerDigits();
    shown.variantNumber = quint8(number);
    shown.variantCount = quint8(count);
    m_model.showFound(strunova::chordName(shown, *this), typed->tablature(), shown);
    strumOnInstrument(shown);
}

void ChordLookup::strumOnInstrument(const strunova::TChordRecord &record)
{
    Q_EMIT strumStarted(record);
    // The grid has the instrument's strings: the shape is lit on it at once.
    m_board.lightChord(record.fingering);
    describeOnGrid(record);
    const strunova::Fingering &shape = record.fingering;
    const strunova::OpenStringWords open = strunova::openStringWords(m_model.instrument());
    strunova::StringWords scratch(open.size(), 0);
    strunova::StringWords &current =
        m_player && m_player->currentNotes.size() == open.size() ? m_player->currentNotes : scratch;
    const int strings = shape.stringCount();
    std::vector<quint32> started;
    for (int i = 0; i < strings; ++i) {
        const int string = m_model.strumsSixToOne() ? strings - i : i + 1;
        const int fret = shape.fret(string);
        if (fret < 0)
            continue;
        const quint32 word = strunova::noteWord(open, string, fret);
        current[size_t(string - 1)] = word;
        if (m_player)
            m_player->NoteOn(word);
        started.push_back(word);
        m_clock.processEvents();
        m_clock.sleepMs(m_model.speed());
    }
    // As the guitar's strum: the chord rings for two steps, then every note stops.
    m_clock.sleepMs(2 * m_model.speed());
    for (quint32 word : started)
        if (m_player)
            m_player->NoteOff(word);
}

// The root and bass lists hold the model's note names, item k for note k.
QString ChordLookup::rootItemText(int index) const
{
    return m_model.noteName(index);
}

QString ChordLookup::bassItemText(int index) const
{
    return m_model.noteName(index);
}

void ChordLookup::hideVariantButtons()
{
    m_variants.hideButtons();
}

void ChordLookup::showFailure(const QString &text)
{
    m_model.showFailure(text);
}

void ChordLookup::showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &record)
{
    m_model.showFound(name, shownTab, record);
    m_model.setSelection({record.root, record.kind, record.bass});
}

void ChordLookup::showWithoutLine(const QString &name, const QString &shownTab,
                                  const std::optional<strunova::Fingering> &shape)
{
    m_model.showChord({name, shownTab, QString(), std::nullopt, shape});
}

void ChordLookup::showChordRecord(const strunova::TChordRecord &record, const QString &name)
{
    m_model.showFound(name, record.fingering.tablature(), record);
    m_board.lightChord(record.fingering);
}

void ChordLookup::showLine(const strunova::TChordRecord &line, const QString &name, const QString &shownTab)
{
    strunova::TChordSelection selection = m_model.selection();
    strunova::showLineWithoutSound(line, selection, *this);
    m_model.showFound(name, shownTab, line);
}

void ChordLookup::showVariantButton(int k, const QString &pictureName)
{
    // The lookup has taken the chord into the selection before it fills the
    // buttons, so each button finds the line of its own variant.
    const strunova::TChordRecord *line = strunova::findVariantLine(m_base, m_model.selection(), k);
    m_variants.showPicture(k, pictureName, line);
    m_variants.describe(k, line ? strunova::variantDescription(strunova::chordName(*line, *this), *line) : QString());
}

void ChordLookup::strumChord(const strunova::TChordRecord &record)
{
    Q_EMIT strumStarted(record);
    describeOnGrid(record);
    BoardStrumPort port(*this);
    // Without a player the strum still marks the grid, over the open strings
    // of the chord base's instrument.
    strunova::OpenStringWords openStrings = strunova::openStringWords(strunova::standardGuitar());
    strunova::StringWords scratch(openStrings.size(), 0);
    strunova::StringWords &currentNotes = m_player ? m_player->currentNotes : scratch;
    if (m_player)
        openStrings = m_player->openStringNotes;
    strunova::strumChord(record, openStrings, currentNotes, port);
}
