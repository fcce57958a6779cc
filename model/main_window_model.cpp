#include "model/main_window_model.h"

#include "chords/error.h"
#include "chords/note_names.h"

namespace strunova {

MainWindowModel::MainWindowModel(QObject *parent) : QObject(parent), m_printList(new PrintListModel(this))
{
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
    showChord({name, shownTab, QString(), record, record.fingering});
}

void MainWindowModel::showFailure(const QString &text)
{
    showChord({QString(), QStringLiteral(" "), text, std::nullopt, std::nullopt});
}

void MainWindowModel::setNaming(Spelling spelling, int notationIndex)
{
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

} // namespace strunova
