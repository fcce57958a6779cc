#pragma once

// The lookup's view for the terminal: keeps what the window's labels,
// variant buttons and fingering grid would show, and prints it.

#include "chords/lookup.h"

#include <QString>
#include <map>
#include <optional>

namespace chordbase {

class TerminalView : public strunova::LookupView {
public:
    QString rootItemText(int index) const override;
    QString bassItemText(int index) const override;
    void hideVariantButtons() override;
    void showFailure(const QString &text) override;
    void showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &record) override;
    void showVariantButton(int k, const QString &pictureName) override;
    void strumChord(const strunova::TChordRecord &record) override;

    bool found() const { return m_lastStrummed.has_value(); }
    // The chord-name label, the tablature label, the visible variant buttons
    // and the fingering of the last chord strummed.
    QString report() const;

private:
    QString m_name;
    QString m_tab;
    std::map<int, QString> m_buttons; // visible buttons: number -> picture name
    std::optional<strunova::TChordRecord> m_lastStrummed;
};

// "C", "C#", ..., "Db", ..., or "0".."11" to a note index; -1 when it is none.
int parseNote(const QString &text);

} // namespace chordbase
