// The song dialog played from the keyboard, with the generated base: the
// chords as written, transposition, "Подобрать" for the capo, what the
// base lacks, and what a screen reader hears.
#include "chords/chord_base.h"
#include "print_test_support.h"
#include "preview/sheet_printer.h"
#include "preview/song_preview_window.h"
#include "print/song_layout.h"
#include "ui/song_dialog.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using namespace strunova;

class SongDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strunova::testing::ensureApplication();
        base.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    }
    template <typename T> static T *child(const SongDialog &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString text(const SongDialog &dialog, const char *label) { return child<QLabel>(dialog, label)->text(); }
    static QString spoken(QWidget *widget)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }
    TChordBase base;
};

// A song of words only has nothing for the list, but its words print.
TEST_F(SongDialogTest, ASongWithoutChordsOffersItsWordsForPrinting)
{
    const QString text = QStringLiteral("{title: Только слова}\nПервая строка\nВторая строка\n");
    const ChordProSong song = ChordProSong::fromText(text);
    SongDialog dialog(song, base, SongOptions{0, Spelling::Sharps}, QStringLiteral("words.txt"));
    dialog.setLyrics(SongLyrics::fromText(text));
    EXPECT_FALSE(child<QPushButton>(dialog, "addSong")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dialog, "printSongButton")->isEnabled());
    EXPECT_TRUE(this->text(dialog, "songNotes").startsWith(SongWithoutChordsMessage))
        << qPrintable(this->text(dialog, "songNotes"));
    SongPreviewWindow *preview = dialog.printSong();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pages().size(), 1u);
    preview->close();
}

// The words arrive after the dialog is made: characters no font draws
// are named as soon as they do, not only after a transposition.
TEST_F(SongDialogTest, WordsNoFontDrawsAreNamedWhenTheyArrive)
{
    if (QFontMetricsF(songFont(SongFont::Lyrics)).inFontUcs4(0x1000))
        GTEST_SKIP() << "a font with Burmese letters is installed";
    const QString text = QStringLiteral("{title: Песня}\n[Am]") + QString::fromUtf8("\xE1\x80\x80") + u'\n';
    const ChordProSong song = ChordProSong::fromText(text);
    SongDialog dialog(song, base, SongOptions{0, Spelling::Sharps}, QStringLiteral("song.cho"));
    EXPECT_FALSE(this->text(dialog, "songNotes").contains(QStringLiteral("ни в одном шрифте")));
    dialog.setLyrics(SongLyrics::fromText(text));
    EXPECT_TRUE(this->text(dialog, "songNotes").contains(QStringLiteral("ни в одном шрифте")))
        << qPrintable(this->text(dialog, "songNotes"));
}

TEST_F(SongDialogTest, TransposeAndAdviseTheCapoFromTheKeyboard)
{
    const ChordProSong song = ChordProSong::fromText(
        QStringLiteral("{title: В ля-бемоле}\n{subtitle: для проверки}\n[Ab]раз [Db]два [x2]\n[Eb]три [Fm]четыре\n"));
    SongDialog dialog(song, base, SongOptions{0, Spelling::Sharps}, QStringLiteral("song.cho"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Аккорды из песни"));
    EXPECT_EQ(text(dialog, "songTitle"), QStringLiteral("В ля-бемоле — для проверки"));
    EXPECT_EQ(text(dialog, "songChords"), QStringLiteral("Аккорды в песне: Ab, Db, Eb, Fm"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: Ab, Db, Eb, Fm"));
    EXPECT_FALSE(child<QLabel>(dialog, "chordsMissing")->isVisible());
    EXPECT_EQ(text(dialog, "songNotes"), notChordsMessage({"x2"}));

    auto *transpose = child<QSpinBox>(dialog, "transpose");
    auto *capo = child<QSpinBox>(dialog, "capo");
    auto *advise = child<QPushButton>(dialog, "adviseCapo");
    // Up a semitone: A D E F#m, named with the sharps chosen.
    transpose->setFocus();
    QTest::keyClick(transpose, Qt::Key_Up);
    EXPECT_EQ(transpose->text(), QStringLiteral("1 полутон"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: A, D, E, F#m"));
    // Three of those four are open already: no capo is advised for them.
    dialog.adviseCapo();
    EXPECT_EQ(capo->value(), 0);
    EXPECT_TRUE(text(dialog, "capoAdvice").startsWith(QStringLiteral("Каподастр не нужен: открытых аккордов 3 из 4.")))
        << qPrintable(text(dialog, "capoAdvice"));
    // Back down to the song's key, all barre chords.
    QTest::keyClick(transpose, Qt::Key_Down);
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: Ab, Db, Eb, Fm"));
    // Tab to the capo and on to "Подобрать"; Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), capo);
    QTest::keyClick(capo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), advise);
    QTest::keyClick(advise, Qt::Key_Space);
    EXPECT_EQ(capo->value(), 1);
    EXPECT_EQ(capo->text(), QStringLiteral("1-й лад"));
    EXPECT_TRUE(text(dialog, "capoAdvice").startsWith(QStringLiteral("Каподастр на 1-м ладу: открытых аккордов 4 из 4.")))
        << qPrintable(text(dialog, "capoAdvice"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: G, C, D, Em"));

    // A screen reader hears the controls' purpose and the labels' text.
    EXPECT_EQ(spoken(transpose), QStringLiteral("Транспонировать на полутоны"));
    EXPECT_EQ(spoken(capo), QStringLiteral("Каподастр на ладу"));
    EXPECT_EQ(spoken(advise), QStringLiteral("Подобрать лад каподастра"));
    EXPECT_EQ(spoken(child<QLabel>(dialog, "chordsToPlay")), text(dialog, "chordsToPlay"));

    // Enter is the default button: add the shapes to the print list.
    QTest::keyClick(advise, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.sheet().items(),
              (QStringList{"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)", "D (X X 0 2 3 2)", "Em (0 2 2 0 0 0)"}));
}

// The song's directives, its B decided from its chords with the other
// reading a key press away, and its own fingering as text.
TEST_F(SongDialogTest, DirectivesAndWhatTheSongsBMeans)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral(
        "{title: Дорога домой}\n{artist: Кто-то}\n{key: Dm}\n{capo: 2}\n"
        "{define: Dm base-fret 5 frets x 1 3 3 2 1}\n"
        "[Dm]Ночь [B]и [C]день [F]\n[Dm] [B] [C] [Dm]\n"));
    SongDialog dialog(song, base, SongOptions{0, Spelling::Sharps}, QStringLiteral("song.cho"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(text(dialog, "songTitle"), QStringLiteral("Дорога домой"));
    EXPECT_EQ(text(dialog, "songAbout"),
              QStringLiteral("Исполнитель: Кто-то\nТональность: Dm\nВ песне: каподастр на 2-м ладу"));
    auto *capo = child<QSpinBox>(dialog, "capo");
    EXPECT_EQ(capo->value(), 2);
    // Under США the song's B is still B flat: Dm B C F lies in D minor.
    EXPECT_EQ(text(dialog, "bReading"), QStringLiteral("B читается как B♭: аккорды песни ложатся в ре минор"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: Dm, Bb, C, F"));
    EXPECT_TRUE(text(dialog, "songShapes").startsWith(QStringLiteral("Аппликатуры песни: Dm — X 5 7 7 6 5")))
        << qPrintable(text(dialog, "songShapes"));
    // The other reading, from the keyboard.
    auto *other = child<QPushButton>(dialog, "otherBReading");
    EXPECT_EQ(other->text(), QStringLiteral("&Читать B как H"));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_EQ(text(dialog, "bReading"), QStringLiteral("B читается как H: так выбрано"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: Dm, B, C, F"));
    EXPECT_EQ(other->text(), QStringLiteral("&Читать B как B♭"));
    // The capo moved to 0 moves the shapes up by the song's 2.
    capo->setValue(0);
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: Em, C#, D, G"));
    ASSERT_FALSE(dialog.sheet().entries.empty());
    EXPECT_EQ(dialog.sheet().entries.front().songTitle, QStringLiteral("Дорога домой"));
    EXPECT_EQ(dialog.sheet().entries.front().songCapo, 0);
    // A song without a plain B has nothing to decide.
    const ChordProSong plain = ChordProSong::fromText(QStringLiteral("[Am] [E]"));
    SongDialog plainDialog(plain, base, SongOptions{}, QStringLiteral("plain.cho"));
    plainDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plainDialog));
    EXPECT_FALSE(child<QLabel>(plainDialog, "bReading")->isVisible());
    EXPECT_FALSE(child<QPushButton>(plainDialog, "otherBReading")->isVisible());
    EXPECT_FALSE(child<QLabel>(plainDialog, "songAbout")->isVisible());
}

TEST_F(SongDialogTest, NothingToAddLeavesOnlyCancel)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral("[Cmaj13#11] [|] [Intro]\n{start_of_tab}\n"));
    SongDialog dialog(song, base, SongOptions{}, QStringLiteral("song.cho"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(text(dialog, "songTitle"), QStringLiteral("song.cho"));
    EXPECT_EQ(text(dialog, "chordsToPlay"), QStringLiteral("Аккорды для игры: нет"));
    EXPECT_EQ(text(dialog, "chordsMissing"), leftOutMessage({"Cmaj13#11"}));
    EXPECT_EQ(text(dialog, "songNotes"),
              notChordsMessage({"|", "Intro"}) + u'\n' + unclosedMessage({{"start_of_tab", 2}}));
    EXPECT_FALSE(child<QPushButton>(dialog, "addSong")->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// "Печать песни…" opens the song's own preview with the chosen capo; its
// «Печать» goes through the print dialog to the printer's page, whatever
// its paper and resolution, and «Сохранить PDF…» writes the same pages.
TEST_F(SongDialogTest, PrintSongOpensItsPreviewThatPrintsAndSaves)
{
    const QString text = QStringLiteral("{title: Кукушка}\n{artist: Кино}\n[Am]Песен ещё не[C]написанных\n"
                                        "{soc}\n[F]Солнце моё, [E]взгляни на меня\n{eoc}\n");
    const ChordProSong song = ChordProSong::fromText(text);
    SongDialog dialog(song, base, SongOptions{}, QStringLiteral("song.cho"));
    dialog.setLyrics(SongLyrics::fromText(text));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    child<QSpinBox>(dialog, "capo")->setValue(3);

    auto *button = child<QPushButton>(dialog, "printSongButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Печать песни…"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto *preview = dialog.findChild<SongPreviewWindow *>(QStringLiteral("songPreview"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Песня — просмотр"));
    EXPECT_TRUE(preview->isWindow());
    ASSERT_EQ(preview->pages().size(), 1u);
    auto *page = preview->findChild<QLabel *>(QStringLiteral("songPage1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pixmap().width(), SongPreviewWindow::PageWidth);
    EXPECT_TRUE(page->isVisible());
    if (const QByteArray shot = qgetenv("STRUNOVA_SONG_SCREENSHOT"); !shot.isEmpty())
        preview->grab().save(QString::fromLocal8Bit(shot));

    const auto words = [](const QString &pdf) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    };
    QTemporaryDir dir;
    const QString printed = QDir(dir.path()).filePath(QStringLiteral("printed.pdf"));
    preview->setPrintDialogRunner([&printed](QPrinter &printer) {
        usePdfOutput(printer, printed);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    });
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("printSong")), Qt::LeftButton);
    // The capo chosen in the dialog: A minor's shapes three frets down.
    const QString onPaper = words(printed);
    EXPECT_TRUE(onPaper.contains(QStringLiteral("Кукушка"))) << qPrintable(onPaper);
    EXPECT_TRUE(onPaper.contains(QStringLiteral("Каподастр: 3-й лад"))) << qPrintable(onPaper);
    EXPECT_TRUE(onPaper.contains(QStringLiteral("F#m A"))) << qPrintable(onPaper);
    if (const QByteArray keep = qgetenv("STRUNOVA_SONG_PRINTED"); !keep.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(printed, QString::fromLocal8Bit(keep));
    }

    const QString saved = QDir(dir.path()).filePath(QStringLiteral("saved.pdf"));
    preview->setSaveFileChooser([&saved] { return saved; });
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("saveSongPdf")), Qt::LeftButton);
    EXPECT_EQ(words(saved), onPaper);
}

} // namespace
