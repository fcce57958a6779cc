#include "ui/chord_lookup.h"

#include "chordgen/instrument_chords.h"
#include "chordgen/voicing_source.h"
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
    : QObject(parent), m_model(model), m_source(std::make_unique<strunova::VoicingSource>(base)),
      m_variants(variants), m_board(board), m_clock(clock), m_preparer(std::make_unique<strunova::ChordTablePreparer>())
{
    connect(&m_model, &strunova::MainWindowModel::instrumentChanged, this, &ChordLookup::followInstrument);
}

// The walk ends before the window's objects go.
ChordLookup::~ChordLookup() = default;

void ChordLookup::followInstrument()
{
    strunova::VoicingSource::prepare(*m_preparer, m_model.instrument());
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
    if (const strunova::TChordBase *book = m_source->book(m_model.instrument())) {
        if (const strunova::TChordRecord *found = strunova::findVariantLine(*book, chord, 1)) {
            strunova::showLineWithoutSound(*found, chord, *this);
            line = *found;
        }
    } else {
        line = showGenerated(1);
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
    // an error in the middle leaves it on the chord on screen. An
    // instrument with a written book is looked up line by line in it.
    const strunova::TChordBase *book = m_source->book(m_model.instrument());
    if (!book) {
        lookUpGenerated(variant);
        return;
    }
    strunova::TChordSelection scanned = m_model.selection();
    strunova::lookUp(*book, scanned, variant, m_model.tabKey(), *this);
}

void ChordLookup::lookUpGenerated(quint8 variant)
{
    if (variant == 0) {
        lookUpGeneratedTablature();
        return;
    }
    if (const std::optional<strunova::TChordRecord> shown = showGenerated(variant))
        strumChord(*shown);
}

int ChordLookup::showGeneratedButtons(const std::vector<strunova::TChordRecord> &variants)
{
    const int count = std::min<int>(int(variants.size()), VariantPane::ButtonCount);
    for (int k = 1; k <= count; ++k) {
        strunova::TChordRecord line = variants[size_t(k - 1)];
        line.variantCount = quint8(count);
        m_variants.showDiagram(k, m_model.instrument(), line.fingering);
        m_variants.describe(k, strunova::variantDescription(strunova::chordName(line, *this), line));
    }
    return count;
}

std::optional<strunova::TChordRecord> ChordLookup::showGenerated(quint8 variant)
{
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
    const std::vector<strunova::TChordRecord> variants = m_source->variants(m_model.instrument(), *id);
    const int count = std::min<int>(int(variants.size()), VariantPane::ButtonCount);
    if (variant > count) {
        showFailure(strunova::NoChordText);
        return std::nullopt;
    }
    strunova::TChordRecord shown = variants[size_t(variant - 1)];
    shown.variantCount = quint8(count);
    m_model.showFound(strunova::chordName(shown, *this), shown.fingering.tablature(), shown);
    showGeneratedButtons(variants);
    return shown;
}

void ChordLookup::lookUpGeneratedTablature()
{
    const strunova::Instrument &instrument = m_model.instrument();
    const std::optional<strunova::Fingering> &typed = m_model.tabKey();
    // The most usual reading of the typed shape names the chord; its
    // variants fill the buttons, and the typed shape is the one shown.
    const std::vector<strunova::ChordId> readings =
        typed ? strunova::VoicingSource::readings(instrument, *typed) : std::vector<strunova::ChordId>();
    if (readings.empty()) {
        showFailure(strunova::NoChordText);
        return;
    }
    const std::vector<strunova::TChordRecord> variants = m_source->variants(instrument, readings.front());
    strunova::TChordRecord shown = strunova::VoicingSource::generatedRecord(readings.front(), *typed, 0, 0);
    m_model.setSelection({shown.root, shown.kind, shown.bass});
    const int count = showGeneratedButtons(variants);
    for (int k = 1; k <= count; ++k)
        if (variants[size_t(k - 1)].fingering.sameFrets(*typed))
            shown.variantNumber = quint8(k);
    shown.variantCount = quint8(count);
    m_model.showFound(strunova::chordName(shown, *this), typed->tablature(), shown);
    strumChord(shown);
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
    const strunova::TChordBase *book = m_source->book(m_model.instrument());
    const strunova::TChordRecord *line = book ? strunova::findVariantLine(*book, m_model.selection(), k) : nullptr;
    m_variants.showPicture(k, pictureName, line);
    m_variants.describe(k, line ? strunova::variantDescription(strunova::chordName(*line, *this), *line) : QString());
}

void ChordLookup::strumChord(const strunova::TChordRecord &record)
{
    Q_EMIT strumStarted(record);
    describeOnGrid(record);
    BoardStrumPort port(*this);
    // Without a player the strum still marks the grid, over the open strings
    // of the instrument shown.
    strunova::OpenStringWords openStrings = strunova::openStringWords(m_model.instrument());
    strunova::StringWords scratch(openStrings.size(), 0);
    strunova::StringWords &currentNotes = m_player ? m_player->currentNotes : scratch;
    if (m_player)
        openStrings = m_player->openStringNotes;
    strunova::strumChord(record, openStrings, currentNotes, port);
}
