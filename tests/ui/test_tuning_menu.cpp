// "Вид → Строй" over the window's model: the instruments as radio items
// with the one playing checked, a tuning of one's own made in its dialog,
// and the choice kept in config.ini's [Instrument] across runs.
#include "window_fixture.h"

#include "app/ini_file.h"
#include "app/instrument_settings.h"
#include "chords/instrument.h"
#include "ui/tuning_menu.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

using namespace strunova;
using strunova::testing::control;
using strunova::testing::smallBase;
using strunova::testing::WindowTest;

namespace {

// Fixture whose helpers read the tuning menu's radio items back out of the live menu, so each
// check goes through what the menu shows rather than through the model.
class TuningMenuTest : public WindowTest {
protected:
    TuningMenu *menu() const { return control<TuningMenu>(*form, "tuningMenu"); }
    // The radio items, in menu order.
    QList<QAction *> items() const
    {
        // Non-checkable actions, such as the "Свой строй…" entry, are left out, so items() counts
        // only tunings.
        QList<QAction *> radios;
        for (QAction *action : menu()->actions())
            if (action->isCheckable())
                radios << action;
        return radios;
    }
    // Collects every checked item, not only the first, so two marks at once would show up as a
    // list of two.
    QStringList checkedNames() const
    {
        QStringList names;
        for (QAction *action : items())
            if (action->isChecked())
                names << action->text();
        return names;
    }
    // Matches the shown text exactly and returns nullptr when no item has it.
    QAction *item(const QString &name) const
    {
        for (QAction *action : items())
            if (action->text() == name)
                return action;
        return nullptr;
    }
};

TEST_F(TuningMenuTest, TheTableIsListedWithTheInstrumentPlayingChecked)
{
    // "N1" is the view menu. Its plain actions must stay uncheckable, so only the submenu's items
    // carry marks. Separators and submenu actions are skipped.
    const QMenu *view = control<QMenu>(*form, "N1");
    // The view menu's own items keep having no marks.
    for (const QAction *action : view->actions()) {
        if (!action->isSeparator() && !action->menu()) {
            EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(menu()->title(), QStringLiteral("Строй"));
    // There is one radio item for each entry of instrumentTable(); own tunings only add to this
    // count.
    ASSERT_EQ(items().size(), qsizetype(instrumentTable().size()));
    // A fresh start with the small base and no config.ini plays the guitar.
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Гитара")});

    item(QStringLiteral("Укулеле"))->trigger();
    // The alias shows the item picked the table entry itself, not just something with that text.
    EXPECT_EQ(form->model().instrument().alias, QStringLiteral("ukulele"));
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Укулеле")});
    // Chosen again, it stays checked.
    item(QStringLiteral("Укулеле"))->trigger();
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Укулеле")});

    // The model moved elsewhere: the mark follows.
    form->model().setInstrument(standardGuitar());
    // The menu follows the model, so a change that bypasses the menu still moves the mark.
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Гитара")});
}

TEST_F(TuningMenuTest, AnOwnTuningJoinsTheMenuAndTheSettings)
{
    // The asker replaces the dialog with a fixed "name|notes" answer, so no dialog opens during
    // the test.
    menu()->setOwnTuningAsker([] { return parseOwnTuning(QStringLiteral("Романс|D2 G2 B2 D3 G3 Bb3 D4")); });
    QAction *own = control<QAction>(*form, "ownTuning");
    EXPECT_EQ(own->text(), QStringLiteral("Свой строй…"));
    own->trigger();
    EXPECT_EQ(form->model().instrument().name, QStringLiteral("Романс"));
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Романс")});
    // The own tuning adds one radio item beyond the table's.
    EXPECT_EQ(items().size(), qsizetype(instrumentTable().size()) + 1);

    // "tuning" keeps only the chosen name, while "own1" keeps the whole definition that the name
    // refers to.
    form->SaveSettings();
    IniFile file;
    ASSERT_EQ(file.load(programFile(QStringLiteral("config.ini"))), IniFile::LoadStatus::Loaded);
    EXPECT_EQ(file.value(QStringLiteral("Instrument"), QStringLiteral("tuning")), QStringLiteral("Романс"));
    // The flat Bb3 given above comes back as A#3: the pitch is kept and written as a sharp.
    EXPECT_EQ(file.value(QStringLiteral("Instrument"), QStringLiteral("own1")),
              QStringLiteral("Романс|D2 G2 B2 D3 G3 A#3 D4"));

    // The next run starts on it.
    const QByteArray saved = file.toBytes();
    // The saved bytes become the next config.ini. "Романс" is not in the table, so the new window
    // can only select it by reading own1 back.
    restart(smallBase(), saved);
    EXPECT_EQ(form->model().instrument().name, QStringLiteral("Романс"));
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Романс")});
    // errors gathers what the program reports through the error sink; a clean reload leaves it
    // empty.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(TuningMenuTest, ABadEntryIsSaidAndTheGuitarPlays)
{
    // "banjo" is neither a table instrument nor an own tuning.
    restart(smallBase(), "[Main]\nlang=1\n[Instrument]\ntuning=banjo\n");
    EXPECT_EQ(form->model().instrument(), standardGuitar());
    EXPECT_EQ(checkedNames(), QStringList{QStringLiteral("Гитара")});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("banjo")));

    // The window closes: the entry it could not read stays for the player to mend.
    form->SaveSettings();
    IniFile file;
    ASSERT_EQ(file.load(programFile(QStringLiteral("config.ini"))), IniFile::LoadStatus::Loaded);
    EXPECT_EQ(file.value(QStringLiteral("Instrument"), QStringLiteral("tuning")), QStringLiteral("banjo"));
}

TEST_F(TuningMenuTest, TheDialogReadsItsStringsAndRefusesWhatIsNoTuning)
{
    OwnTuningDialog dialog;
    // It starts from the guitar, six strings, the sixth first.
    EXPECT_EQ(control<QSpinBox>(dialog, "stringCount")->value(), 6);
    QString problem;
    // A refusal returns an empty optional and fills problem.
    EXPECT_FALSE(dialog.tuning(&problem));
    EXPECT_FALSE(problem.isEmpty()); // no name

    dialog.setName(QStringLiteral("Низкий соль"));
    control<QSpinBox>(dialog, "stringCount")->setValue(4);
    const struct {
        int note;
        int octave;
    } strings[]{{7, 3}, {0, 4}, {4, 4}, {9, 4}};
    for (int row = 0; row < 4; ++row) {
        control<QComboBox>(dialog, QStringLiteral("note%1").arg(row + 1))->setCurrentIndex(strings[row].note);
        control<QSpinBox>(dialog, QStringLiteral("octave%1").arg(row + 1))->setValue(strings[row].octave);
    }
    const std::optional<Instrument> tuning = dialog.tuning();
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->openNotes, (std::vector<int>{55, 60, 64, 69}));
    EXPECT_EQ(tuning->name, QStringLiteral("Низкий соль"));

    // The strings are valid here, so only the bad name can cause the refusal.
    dialog.setStrings(instrumentTable().back());
    dialog.setName(QStringLiteral("a|b"));
    EXPECT_FALSE(dialog.tuning(&problem));
    // "|" separates the name from the notes in the saved "name|notes" form, so a name containing
    // it is refused.
    EXPECT_TRUE(problem.contains(QStringLiteral("|")));
}

} // namespace
