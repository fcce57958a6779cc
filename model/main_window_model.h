#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QObject>
#include <QString>
#include <optional>

#include "chords/chord_record.h"
#include "chords/instrument.h"
#include "chords/lookup.h"
#include "chords/spelling.h"
#include "print/print_list.h"

namespace strunova {

// What the chord name and tablature labels show: a found chord with the base
// line it came from, a chord shown without a line (practice), or a failed
// lookup's text with a blank tablature.
struct ShownChord {
    QString name;     // the chord name as written, empty on a failure
    QString shownTab; // string 6 first, " " on a failure
    QString failureText;
    std::optional<TChordRecord> record;
    // The frets and fingers shown: the record's, or practice's own for a
    // chord it shows without one.
    std::optional<Fingering> shape;

    // The chord-name label's text: the name, or the failure text.
    QString labelText() const { return failureText.isEmpty() ? name : failureText; }
    bool failed() const { return !failureText.isEmpty(); }
    bool operator==(const ShownChord &) const = default;
};

// The main window's working state. The window changes it from what the user
// does and keeps its controls in step from the signals; other windows and
// tests read it here instead of reading the controls' texts back. Each
// signal fires once for a real change and never when a value is set again
// unchanged.
class MainWindowModel : public QObject {
    Q_OBJECT
public:
    explicit MainWindowModel(QObject *parent = nullptr);

    // The chord the lookup compares base lines with, as their texts. Empty
    // at start, so a variant button pressed first finds nothing.
    const TChordSelection &selection() const { return m_selection; }
    void setSelection(const TChordSelection &selection);

    // The tablature search key: the typed tablature, nothing when the text
    // typed is none.
    const std::optional<Fingering> &tabKey() const { return m_tabKey; }
    void setTabKey(const std::optional<Fingering> &tabKey);

    // The chord on screen.
    const ShownChord &shownChord() const { return m_shown; }
    void showChord(const ShownChord &chord);
    void showFound(const QString &name, const QString &shownTab, const TChordRecord &record);
    void showFailure(const QString &text);

    // How note names are written: the spelling and the naming system (0
    // "США", 1 "Европа", 2 "Рус"; anything else names no system, and the
    // notes whose names depend on it have none). These are the names the
    // root and bass lists and the grid show.
    Spelling spelling() const { return m_spelling; }
    int notationIndex() const { return m_notationIndex; }
    void setNaming(Spelling spelling, int notationIndex);
    // The name of note 0..11 as the lists show it; empty for a note the
    // naming leaves out and outside 0..11.
    QString noteName(int note) const;
    // A base line's chord named in the current naming.
    QString chordName(const TChordRecord &record) const;

    // True while the board is shown Turned, so that the next flip lays it
    // out Normal. Before the first flip it holds the stored setting "turn".
    bool turnFlag() const { return m_turnFlag; }
    void setTurnFlag(bool turnFlag);

    // The sound: the General MIDI program chosen in the instrument list (its
    // index there, -1 for none), the volume position -127 (loudest) .. 0
    // (silent), and the sound switch. Muting keeps the position it had and
    // moves the volume to silence; unmuting brings the kept position back.
    int program() const { return m_program; }
    void setProgram(int program);
    int volume() const { return m_volume; }
    void setVolume(int volume);
    bool muted() const { return m_muted; }
    void toggleMute();

    // The strum: from string 6 to 1 when true, else 1 to 6; the pause
    // between strings in milliseconds, 0..1000.
    bool strumsSixToOne() const { return m_strumsSixToOne; }
    void setStrumsSixToOne(bool sixToOne);
    int speed() const { return m_speed; }
    void setSpeed(int speed);
    // The speed buttons: a step of delta milliseconds, stopping at either end.
    void stepSpeed(int delta);

    // Whether the tablature and settings boxes are shown.
    bool tabBoxShown() const { return m_tabBoxShown; }
    void setTabBoxShown(bool shown);
    bool settingsBoxShown() const { return m_settingsBoxShown; }
    void setSettingsBoxShown(bool shown);

    // The fretted instrument the chords are looked up, shown and sounded
    // for: the standard guitar, a row of the instrument table or one of the
    // player's own tunings. Not the General MIDI program above.
    const Instrument &instrument() const { return m_instrument; }
    void setInstrument(const Instrument &instrument);
    // The player's own tunings, in the order they were made.
    const std::vector<Instrument> &ownTunings() const { return m_ownTunings; }
    void setOwnTunings(const std::vector<Instrument> &own);
    // A tuning made by the player joins the own tunings (replacing one of
    // the same name) and becomes the instrument.
    void addOwnTuning(const Instrument &own);

    // The chords collected for the sheet, in list order, with the selection
    // the list box shows. The preview edits a copy of its entries, never this.
    PrintListModel &printList() { return *m_printList; }
    const PrintListModel &printList() const { return *m_printList; }

Q_SIGNALS:
    void selectionChanged();
    void tabKeyChanged();
    void shownChordChanged();
    void namingChanged();
    void turnFlagChanged(bool turnFlag);
    void programChanged(int program);
    void volumeChanged(int volume);
    void mutedChanged(bool muted);
    void strumDirectionChanged(bool sixToOne);
    void speedChanged(int speed);
    void tabBoxShownChanged(bool shown);
    void settingsBoxShownChanged(bool shown);
    void instrumentChanged();
    void ownTuningsChanged();

private:
    TChordSelection m_selection;
    std::optional<Fingering> m_tabKey;
    ShownChord m_shown;
    Spelling m_spelling = Spelling::Sharps;
    int m_notationIndex = 0;
    bool m_turnFlag = true;
    int m_program;
    int m_volume;
    bool m_muted = false;
    int m_volumeBeforeMute = 0;
    bool m_strumsSixToOne;
    int m_speed;
    bool m_tabBoxShown;
    bool m_settingsBoxShown;
    Instrument m_instrument = standardGuitar();
    std::vector<Instrument> m_ownTunings;
    PrintListModel *m_printList; // a child object
};

} // namespace strunova
