#pragma once

// "Вид → Строй": the instruments of the table and the player's own tunings
// as radio items, the one the model plays checked, and "Свой строй…",
// which asks for a tuning of one's own in a dialog. The menu views the
// model and sends the player's choice to it.

#include "chords/instrument.h"

#include <QDialog>
#include <QMenu>

#include <functional>
#include <optional>
#include <vector>

class QActionGroup;
class QComboBox;
class QLineEdit;
class QLabel;
class QSpinBox;

namespace strunova {
class MainWindowModel;
}

class TuningMenu : public QMenu {
    Q_OBJECT
public:
    TuningMenu(strunova::MainWindowModel &model, QWidget *parent = nullptr);

    // Asks for a tuning of one's own; nothing when cancelled. By default it
    // runs the dialog modally. Tests replace it.
    using OwnTuningAsker = std::function<std::optional<strunova::Instrument>()>;
    void setOwnTuningAsker(OwnTuningAsker asker) { m_askOwnTuning = std::move(asker); }

    // "Свой строй…" as the menu item runs it.
    void askOwnTuning();

private:
    void rebuild();
    void checkCurrent();

    strunova::MainWindowModel &m_model;
    QActionGroup *m_group = nullptr;
    OwnTuningAsker m_askOwnTuning;
};

// "Свой строй": a name and 4 to 7 strings, each a note and its octave,
// listed from the string a tablature writes first.
class OwnTuningDialog : public QDialog {
    Q_OBJECT
public:
    explicit OwnTuningDialog(QWidget *parent = nullptr);

    // Starts from an instrument's strings (the name stays the player's).
    void setStrings(const strunova::Instrument &instrument);
    void setName(const QString &name);
    // The tuning as the fields give it; problem says why not, in words.
    std::optional<strunova::Instrument> tuning(QString *problem = nullptr) const;

    void accept() override;

private:
    void showStringRows();

    QLineEdit *m_name = nullptr;
    QSpinBox *m_count = nullptr;
    std::vector<QComboBox *> m_notes;
    std::vector<QSpinBox *> m_octaves;
    std::vector<QLabel *> m_labels;
    QLabel *m_problem = nullptr;
};
