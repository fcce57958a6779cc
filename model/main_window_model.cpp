/*
 * Holds the main window's working state and turns each setter into at most one change signal: a
 * setter compares the new value with the kept one and emits only when they differ, mostly through
 * the local change helper. Volume and speed are clamped before that comparison, so an out-of-range
 * value that clamps to the kept one emits nothing. toggleMute and addOwnTuning are built on the
 * plain setters, so their signals come from those setters, in the order they are called.
 */
#include "model/main_window_model.h"

#include "chords/error.h"
#include "chords/note_names.h"

#include "app/settings.h"
#include "sound/sound_controls.h"

#include <algorithm>

namespace strunova {

namespace {

// Sets a value and says once whether it changed.
template <typename T> bool change(T &value, const T &next)
{
    // T's operator== decides what counts as a change; the assignment happens only after the
    // comparison fails.
    if (value == next)
        return false;
    value = next;
    return true;
}

} // namespace

// The sound and view start as a run without a settings file has them.
MainWindowModel::MainWindowModel(QObject *parent)
    : QObject(parent), m_program(SettingsValues().inst), m_volume(SettingsValues().volume),
      m_strumsSixToOne(SettingsValues().play), m_speed(SettingsValues().speed), m_tabBoxShown(SettingsValues().tab),
      m_settingsBoxShown(SettingsValues().nastr), m_printList(new PrintListModel(this))
{
    // The print list is a QObject child of the model, so it is deleted with the model.
    m_printList->setObjectName(QStringLiteral("printList"));
}

void MainWindowModel::setSelection(const TChordSelection &selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void MainWindowModel::setTabKey(const std::optional<Fingering> &tabKey)
{
    if (m_tabKey == tabKey)
        return;
    m_tabKey = tabKey;
    Q_EMIT tabKeyChanged();
}

void MainWindowModel::showChord(const ShownChord &chord)
{
    if (m_shown == chord)
        return;
    m_shown = chord;
    Q_EMIT shownChordChanged();
}

void MainWindowModel::showFound(const QString &name, const QString &shownTab, const TChordRecord &record)
{
    // A found chord has no failure text, so labelText() gives the name and failed() is false; the
    // shape shown is the record's own fingering.
    showChord({name, shownTab, QString(), record, record.fingering});
}

void MainWindowModel::showFailure(const QString &text)
{
    // The blank tablature is a single space; record and shape are both empty.
    showChord({QString(), QStringLiteral(" "), text, std::nullopt, std::nullopt});
}

void MainWindowModel::setNaming(Spelling spelling, int notationIndex)
{
    // Both parts are compared and set together, so changing the spelling and the system at once
    // emits namingChanged once.
    if (m_spelling == spelling && m_notationIndex == notationIndex)
        return;
    m_spelling = spelling;
    m_notationIndex = notationIndex;
    Q_EMIT namingChanged();
}

QString MainWindowModel::noteName(int note) const
{
    if (note < 0 || note > 11)
        return {};
    const auto name = strunova::noteName(m_spelling, m_notationIndex, note);
    // A note the naming leaves out comes back without a name and gives an empty string; a name's
    // bytes are read as Latin-1.
    return name ? QString::fromLatin1(name->data(), qsizetype(name->size())) : QString();
}

QString MainWindowModel::chordName(const TChordRecord &record) const
{
    // A root or bass that is no integer is the base's error, as in a lookup.
    return strunova::chordName(noteName(strictToInt(record.root)), record.kind, noteName(strictToInt(record.bass)));
}

void MainWindowModel::setTurnFlag(bool turnFlag)
{
    if (m_turnFlag == turnFlag)
        return;
    m_turnFlag = turnFlag;
    Q_EMIT turnFlagChanged(turnFlag);
}

void MainWindowModel::setProgram(int program)
{
    if (change(m_program, program))
        Q_EMIT programChanged(program);
}

void MainWindowModel::setVolume(int volume)
{
    // The signal carries the clamped value, not the argument; with the volume already at
    // VolumeMaximum, setVolume(VolumeMaximum + 5) clamps to the same value and emits nothing.
    if (change(m_volume, std::clamp(volume, VolumeMinimum, VolumeMaximum)))
        Q_EMIT volumeChanged(m_volume);
}

void MainWindowModel::toggleMute()
{
    // The flag first, so that what follows the volume reads the new state.
    m_muted = !m_muted;
    // Unmuting restores the position saved at the last mute, even if setVolume moved the volume
    // while muted; muting at VolumeMaximum emits mutedChanged but no volumeChanged.
    if (m_muted) {
        m_volumeBeforeMute = m_volume;
        Q_EMIT mutedChanged(true);
        setVolume(VolumeMaximum);
    } else {
        Q_EMIT mutedChanged(false);
        setVolume(m_volumeBeforeMute);
    }
}

void MainWindowModel::setStrumsSixToOne(bool sixToOne)
{
    if (change(m_strumsSixToOne, sixToOne))
        Q_EMIT strumDirectionChanged(sixToOne);
}

void MainWindowModel::setSpeed(int speed)
{
    if (change(m_speed, std::clamp(speed, SpeedMinimum, SpeedMaximum)))
        Q_EMIT speedChanged(m_speed);
}

void MainWindowModel::stepSpeed(int delta)
{
    // setSpeed clamps whatever StepSpeed returns, so a step past either end stops at SpeedMinimum
    // or SpeedMaximum.
    setSpeed(StepSpeed(m_speed, delta));
}

void MainWindowModel::setTabBoxShown(bool shown)
{
    if (change(m_tabBoxShown, shown))
        Q_EMIT tabBoxShownChanged(shown);
}

void MainWindowModel::setSettingsBoxShown(bool shown)
{
    if (change(m_settingsBoxShown, shown))
        Q_EMIT settingsBoxShownChanged(shown);
}

void MainWindowModel::setInstrument(const Instrument &instrument)
{
    // Whole instruments are compared, so choosing the same instrument again emits nothing.
    if (change(m_instrument, instrument))
        Q_EMIT instrumentChanged();
}

void MainWindowModel::setOwnTunings(const std::vector<Instrument> &own)
{
    if (change(m_ownTunings, own))
        Q_EMIT ownTuningsChanged();
}

void MainWindowModel::addOwnTuning(const Instrument &own)
{
    // The change is made on a copy so that setOwnTunings can compare the new list with the kept
    // one.
    std::vector<Instrument> tunings = m_ownTunings;
    // Names match without regard to case: a tuning named like a kept one replaces it in its place,
    // keeping the list's order, and the new entry's spelling of the name is what remains.
    const auto same = std::find_if(tunings.begin(), tunings.end(), [&own](const Instrument &kept) {
        return kept.name.compare(own.name, Qt::CaseInsensitive) == 0;
    });
    if (same != tunings.end())
        *same = own;
    else
        tunings.push_back(own);
    // ownTuningsChanged, when the list changed, is emitted before instrumentChanged, so a handler
    // of the latter finds the tuning already in the list.
    setOwnTunings(tunings);
    setInstrument(own);
}

} // namespace strunova
