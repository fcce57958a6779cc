/*
 * Implements the lookup's view for the terminal by recording what each call would display instead
 * of drawing it. It keeps the chord name and tablature labels, the visible variant buttons and the
 * last chord strummed. report renders that state as text, and parseNote turns a typed note into an
 * index.
 */
#include "tools/chordbase/terminal_view.h"

#include "chords/chord_record.h"

#include <QStringList>

namespace chordbase {

QString TerminalView::rootItemText(int index) const
{
    // Indexes outside the sharp-name list give an empty string instead of reading past the list.
    return index >= 0 && index < strunova::sharpNoteNames().size() ? strunova::sharpNoteNames()[index] : QString();
}

QString TerminalView::bassItemText(int index) const
{
    return rootItemText(index);
}

void TerminalView::hideVariantButtons()
{
    m_buttons.clear();
}

void TerminalView::showFailure(const QString &text)
{
    m_name = text;
    // The tablature label is set to a single space rather than cleared.
    m_tab = QStringLiteral(" ");
}

void TerminalView::showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &)
{
    m_name = name;
    m_tab = shownTab;
}

void TerminalView::showVariantButton(int k, const QString &pictureName)
{
    // A repeated k replaces the earlier picture name.
    m_buttons[k] = pictureName;
}

void TerminalView::strumChord(const strunova::TChordRecord &record)
{
    m_lastStrummed = record;
}

QString TerminalView::report() const
{
    QString text = QStringLiteral("Аккорд:      %1\nТабулатура:  %2\n").arg(m_name, m_tab);
    QStringList numbers;
    // std::map iterates its keys in ascending order, so the buttons are listed as, for example, "1
    // 2 4".
    for (const auto &[k, picture] : m_buttons)
        numbers.append(QString::number(k));
    text += QStringLiteral("Варианты:    %1\n").arg(numbers.isEmpty() ? QStringLiteral("нет") : numbers.join(u' '));
    if (m_lastStrummed) {
        const strunova::TChordRecord &record = *m_lastStrummed;
        // Fingers in the order of the shown tablature, string 6 first.
        QStringList fingers;
        for (int s = strunova::StringCount - 1; s >= 0; --s)
            fingers.append(s < record.fingers.size() ? QString(record.fingers.at(s)) : QStringLiteral("?"));
        text += QStringLiteral("Пальцы:      %1\n").arg(fingers.join(u' '));
        text += QStringLiteral("Вариант:     %1 из %2\n").arg(record.variantNumber).arg(record.variantCount);
    }
    return text;
}

int parseNote(const QString &text)
{
    const int sharp = static_cast<int>(strunova::sharpNoteNames().indexOf(text));
    if (sharp >= 0)
        return sharp;
    static const QStringList flats{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    const int flat = static_cast<int>(flats.indexOf(text));
    if (flat >= 0)
        return flat;
    bool ok = false;
    const int number = text.toInt(&ok);
    // Names are tried first, so "Db" gives 1 from the flat list. A number must be written the way
    // QString::number writes it: "7" gives 7, but "07", "+7" or "12" give -1.
    return ok && number >= 0 && number < 12 && text == QString::number(number) ? number : -1;
}

} // namespace chordbase
