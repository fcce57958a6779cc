#include "ui/chord_lookup.h"

#include "chords/chord_base.h"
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
    : QObject(parent), m_model(model), m_base(base), m_variants(variants), m_board(board), m_clock(clock)
{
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
    strunova::TChordSelection scanned = m_model.selection();
    strunova::lookUp(m_base, scanned, variant, m_model.tabKey(), *this);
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
    m_board.grid()->setShownChord(tr("Аккорд %1 (%2), вариант %3 из %4")
                                      .arg(strunova::chordName(record, *this), record.fingering.tablature())
                                      .arg(record.variantNumber)
                                      .arg(record.variantCount));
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
