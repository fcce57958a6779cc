/*
 * Builds the tuning menu as the instrument table followed by the model's own tunings, each a
 * checkable item in one optional-exclusive group, with "Свой строй…" last and outside the group.
 * The menu is rebuilt when the own tunings change; when the instrument changes, only the check
 * marks move. Choosing an item sets the model's instrument. "Свой строй…" runs an asker, by
 * default OwnTuningDialog run modally, and adds the tuning it returns to the model. The dialog
 * holds a row for every possible string and shows as many as the count says. It joins the rows
 * into "name|notes" text that parseOwnTuning checks.
 */
#include "ui/tuning_menu.h"

#include "app/instrument_settings.h"
#include "model/main_window_model.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using strunova::Instrument;

namespace {

// The notes a string may be tuned to, as tunings write them.
const char *const NoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// With MIDI note 12 as C0, octaves 0..7 cover notes 12 to 107, C0 to B7.
constexpr int LowestOctave = 0;
constexpr int HighestOctave = 7;

} // namespace

TuningMenu::TuningMenu(strunova::MainWindowModel &model, QWidget *parent)
    : QMenu(tr("Строй"), parent), m_model(model)
{
    setObjectName(QStringLiteral("tuningMenu"));
    rebuild();
    connect(&m_model, &strunova::MainWindowModel::ownTuningsChanged, this, &TuningMenu::rebuild);
    connect(&m_model, &strunova::MainWindowModel::instrumentChanged, this, &TuningMenu::checkCurrent);
}

// The old group is deleted by hand because it is a child of the menu, not an action, so clear()
// leaves it alive.
void TuningMenu::rebuild()
{
    clear();
    delete m_group;
    m_group = new QActionGroup(this);
    // An instrument that is no item (notes typed into the settings file)
    // leaves every item unchecked.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Each item's handler holds its own copy of the instrument, so it sets exactly the tuning the
    // item was built from.
    const auto addInstrument = [this](const Instrument &instrument) {
        QAction *action = addAction(instrument.name);
        action->setCheckable(true);
        action->setToolTip(strunova::tuningNotesText(instrument));
        m_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, instrument] {
            m_model.setInstrument(instrument);
            // Choosing the checked item again must not take its mark away.
            checkCurrent();
        });
    };
    for (const Instrument &instrument : strunova::instrumentTable())
        addInstrument(instrument);
    // The separator and the own section appear only when there are own tunings, so no empty
    // section is left between separators.
    if (!m_model.ownTunings().empty()) {
        addSeparator();
        for (const Instrument &own : m_model.ownTunings())
            addInstrument(own);
    }
    addSeparator();
    QAction *own = addAction(tr("Свой строй…"));
    own->setObjectName(QStringLiteral("ownTuning"));
    connect(own, &QAction::triggered, this, &TuningMenu::askOwnTuning);
    // New actions start unchecked, so the mark is put back after every rebuild.
    checkCurrent();
}

// Items are matched to instruments by position. The group's actions run in the order they were
// added, so action i belongs to shown[i]. "Свой строй…" is not in the group and is not counted.
// The loop stops at the shorter of the two lists.
void TuningMenu::checkCurrent()
{
    // The table first, then the own tunings: the same order as the items.
    std::vector<Instrument> shown = strunova::instrumentTable();
    shown.insert(shown.end(), m_model.ownTunings().begin(), m_model.ownTunings().end());
    const QList<QAction *> actions = m_group->actions();
    for (qsizetype i = 0; i < actions.size() && i < qsizetype(shown.size()); ++i)
        actions[i]->setChecked(shown[size_t(i)] == m_model.instrument());
}

// The default asker is made only on first use, so an asker set earlier, such as a test's, is kept.
// Because accept() closes the dialog only when tuning() succeeds, an Accepted result always
// carries a tuning.
void TuningMenu::askOwnTuning()
{
    if (!m_askOwnTuning)
        m_askOwnTuning = [this]() -> std::optional<Instrument> {
            OwnTuningDialog dialog(window());
            dialog.setStrings(m_model.instrument());
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.tuning();
        };
    if (const std::optional<Instrument> own = m_askOwnTuning())
        m_model.addOwnTuning(*own);
}

// Every one of the MaxStrings rows is built up front and the spare ones are only hidden, so they
// keep their values while the count changes. The count signal is connected only after the row
// vectors are filled, because showStringRows indexes all of them.
OwnTuningDialog::OwnTuningDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ownTuningDialog"));
    setWindowTitle(tr("Свой строй"));
    auto *form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("tuningName"));
    form->addRow(tr("Название:"), m_name);
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("stringCount"));
    m_count->setRange(strunova::MinStrings, strunova::MaxStrings);
    m_count->setValue(6);
    form->addRow(tr("Струн:"), m_count);
    for (int row = 0; row < strunova::MaxStrings; ++row) {
        auto *line = new QWidget(this);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *note = new QComboBox(line);
        note->setObjectName(QStringLiteral("note%1").arg(row + 1));
        // The combo's index equals the pitch class (C is 0, B is 11), which setStrings relies on.
        for (const char *name : NoteNames)
            note->addItem(QString::fromLatin1(name));
        auto *octave = new QSpinBox(line);
        octave->setObjectName(QStringLiteral("octave%1").arg(row + 1));
        octave->setRange(LowestOctave, HighestOctave);
        octave->setAccessibleName(tr("октава"));
        layout->addWidget(note);
        layout->addWidget(octave);
        // The label gets its text in showStringRows, because the string number depends on the
        // count.
        auto *label = new QLabel(this);
        form->addRow(label, line);
        m_notes.push_back(note);
        m_octaves.push_back(octave);
        m_labels.push_back(label);
    }
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("tuningProblem"));
    m_problem->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &OwnTuningDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OwnTuningDialog::reject);
    connect(m_count, &QSpinBox::valueChanged, this, &OwnTuningDialog::showStringRows);
    setStrings(strunova::standardGuitar());
}

// With a count of 6, row 0 reads "Струна 6" and row 5 reads "Струна 1", and rows 6 and up are
// hidden. Hidden rows are renumbered too, so they read correctly when the count grows.
void OwnTuningDialog::showStringRows()
{
    const int count = m_count->value();
    for (int row = 0; row < strunova::MaxStrings; ++row) {
        const bool shown = row < count;
        // Rows run from the string a tablature writes first, numbered as
        // players number strings.
        m_labels[size_t(row)]->setText(tr("Струна %1:").arg(count - row));
        m_labels[size_t(row)]->setVisible(shown);
        // Hiding the row's container hides both the note combo and the octave spin box.
        m_notes[size_t(row)]->parentWidget()->setVisible(shown);
        m_notes[size_t(row)]->setAccessibleName(tr("струна %1").arg(count - row));
    }
}

// Setting the count calls showStringRows through the signal only when the value changes, so the
// explicit call at the end covers an unchanged count. A row beyond the instrument's strings keeps
// its old note.
void OwnTuningDialog::setStrings(const Instrument &instrument)
{
    m_count->setValue(instrument.stringCount());
    for (int row = 0; row < instrument.stringCount(); ++row) {
        const int note = instrument.openNotes[size_t(row)];
        // Note 40 gives index 4, "E", and octave 40 / 12 - 1 = 2, so E2.
        m_notes[size_t(row)]->setCurrentIndex(note % 12);
        // MIDI note 12 is C0.
        m_octaves[size_t(row)]->setValue(note / 12 - 1);
    }
    showStringRows();
}

void OwnTuningDialog::setName(const QString &name)
{
    m_name->setText(name);
}

// The rows give text such as "name|E2 A2 D3 G3 B3 E4", written from the first row down. Only an
// empty name and a '|' in the name are refused here; every other check is left to parseOwnTuning,
// which gets the same problem pointer.
std::optional<Instrument> OwnTuningDialog::tuning(QString *problem) const
{
    QStringList notes;
    for (int row = 0; row < m_count->value(); ++row)
        notes << m_notes[size_t(row)]->currentText() + QString::number(m_octaves[size_t(row)]->value());
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        if (problem)
            *problem = tr("Дайте строю название.");
        return std::nullopt;
    }
    // The settings file keeps the name before a '|'.
    if (name.contains(u'|')) {
        if (problem)
            *problem = tr("В названии не может быть знака «|».");
        return std::nullopt;
    }
    return strunova::parseOwnTuning(name + u'|' + notes.join(u' '), problem);
}

// When the fields do not make a tuning, the dialog stays open and shows why.
void OwnTuningDialog::accept()
{
    QString problem;
    if (!tuning(&problem)) {
        m_problem->setText(problem);
        return;
    }
    QDialog::accept();
}
