#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "chords/lookup.h"


class FretboardBand;
class VariantPane;

namespace strunova {
class ChordTablePreparer;
class Clock;
class Fingering;
class MainWindowModel;
class TChordBase;
class TMidiPlayer;
class VoicingSource;
}

// The lookup's view of the main window: the chord found goes to the model,
// its variants to the variant pane, its strum to the board and the player.
// Lookups and practice show chords through it.
class ChordLookup : public QObject, private strunova::LookupView {
    Q_OBJECT
public:
    ChordLookup(strunova::MainWindowModel &model, strunova::TChordBase &base, VariantPane &variants,
                FretboardBand &board, strunova::Clock &clock, QObject *parent);
    ~ChordLookup() override;

    void setPlayer(strunova::TMidiPlayer *player) { m_player = player; }
    // Called with false while a lookup runs, with true after it.
    void setControlsEnabler(std::function<void(bool)> enable) { m_enableControls = std::move(enable); }

    // The lookup: variant 1..8 by name, 0 by the model's tablature key. A
    // new lookup (keepSelection false) looks for chosen.
    void penie(quint8 variant, bool keepSelection, const strunova::TChordSelection &chosen);

    // A chord shown without sound, its name and tablature in the labels and
    // its fingering marked on the board.
    void showChordRecord(const strunova::TChordRecord &record, const QString &name);
    // A base line shown without sound as the lookup would show it, named
    // and written as given (practice).
    void showLine(const strunova::TChordRecord &line, const QString &name, const QString &shownTab);
    // A chord shown without a base line: no variants, the model has no record.
    void showWithoutLine(const QString &name, const QString &shownTab,
                         const std::optional<strunova::Fingering> &shape = std::nullopt);
    // Hides the variant buttons: a chord with no line has no variants.
    void clearVariants() { hideVariantButtons(); }

    // The chord on screen shown again on the model's instrument, variant 1,
    // without sound: what a switch of instrument does. Nothing happens when
    // no chord is shown or a lookup is under way.
    void showAgainOnInstrument();
    // The walk that generates the current instrument's chords ahead of the
    // lookups (none on the standard guitar, whose chords are the base's).
    strunova::ChordTablePreparer &tablePreparer() { return *m_preparer; }

Q_SIGNALS:
    // A lookup (Find, a variant button, a tablature search) begins.
    void lookupStarted();
    // The strum of a found line begins.
    void strumStarted(const strunova::TChordRecord &record);

private:
    friend class BoardStrumPort;
    QString rootItemText(int index) const override;
    QString bassItemText(int index) const override;
    void hideVariantButtons() override;
    void showFailure(const QString &text) override;
    void showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &record) override;
    void showVariantButton(int k, const QString &pictureName) override;
    void strumChord(const strunova::TChordRecord &record) override;
    // The lookup on an instrument without a written book: its variants
    // are generated, shown from their fingerings rather than by name.
    void lookUpGenerated(quint8 variant);
    // Variant 1..8 of the selection on the instrument shown without sound,
    // its buttons filled; the line shown, or nothing on a failure.
    std::optional<strunova::TChordRecord> showGenerated(quint8 variant);
    // The typed shape, named by its most usual reading, with that chord's variants.
    void lookUpGeneratedTablature();
    // Fills the buttons with up to eight variants; how many it filled.
    int showGeneratedButtons(const std::vector<strunova::TChordRecord> &variants);
    void followInstrument();
    void describeOnGrid(const strunova::TChordRecord &record);

    strunova::MainWindowModel &m_model;
    std::unique_ptr<strunova::VoicingSource> m_source;
    VariantPane &m_variants;
    FretboardBand &m_board;
    strunova::Clock &m_clock;
    strunova::TMidiPlayer *m_player = nullptr;
    std::function<void(bool)> m_enableControls;
    bool m_lookupRunning = false;
    std::unique_ptr<strunova::ChordTablePreparer> m_preparer;
};
