// The song page read back from its PDF: each chord name over the character
// it belongs to, the heading with the capo, wrapped and continued lines,
// page numbers and a songbook's contents; and the command that writes it.
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "chords/error.h"
#include "chords/song_lyrics.h"
#include "print/printable_song.h"
#include "print/song_layout.h"
#include "print/song_painter.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using testing::PdfWord;
using testing::pdfWords;
using testing::toolOutput;

using namespace SongPageUnits;

// The words of one page joined into lines, top to bottom, words on a line
// left to right.
QStringList pageLines(const std::vector<PdfWord> &words, int page)
{
    std::vector<PdfWord> onPage;
    for (const PdfWord &word : words)
        if (word.page == page)
            onPage.push_back(word);
    std::sort(onPage.begin(), onPage.end(), [](const PdfWord &a, const PdfWord &b) {
        return std::abs(a.box.bottom() - b.box.bottom()) > 1 ? a.box.bottom() < b.box.bottom() : a.box.left() < b.box.left();
    });
    QStringList lines;
    qreal bottom = -100;
    for (const PdfWord &word : onPage) {
        if (std::abs(word.box.bottom() - bottom) > 1) {
            lines << word.text;
            bottom = word.box.bottom();
        } else {
            lines.last() += u' ' + word.text;
        }
    }
    return lines;
}

// Points of lyric text: what the page's lyric font advances over text.
qreal lyricPoints(const QString &text)
{
    return QFontMetricsF(songFont(SongFont::Lyrics)).horizontalAdvance(text) / PerPoint;
}

class SongPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        base.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    }

    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }

    PrintableSong printable(const QString &text, SongOptions options = {}) const
    {
        const ChordProSong song = ChordProSong::fromText(text);
        return printableSong(song, SongLyrics::fromText(text), base, withSongDirectives(song, options),
                             QStringLiteral("песня"));
    }

    // The song's pages written to a PDF and read back.
    std::vector<PdfWord> printed(const std::vector<SongPage> &pages, const QString &name = QStringLiteral("song.pdf"))
    {
        const QString path = file(name);
        writeSongPdf(pages, path, QStringLiteral("песня"));
        return pdfWords(path);
    }

    // The first word with this text, from a page on.
    static const PdfWord *find(const std::vector<PdfWord> &words, const QString &text, int page = 1)
    {
        for (const PdfWord &word : words)
            if (word.text == text && word.page >= page)
                return &word;
        ADD_FAILURE() << "no word «" << qPrintable(text) << "»";
        return nullptr;
    }

    QTemporaryDir dir;
    TChordBase base;
};

// A chord stands on the row right above its word, its left edge at the left
// edge of its character.
void expectChordOver(const PdfWord &chord, const PdfWord &word, qreal charX, const char *what)
{
    EXPECT_EQ(chord.page, word.page) << what;
    EXPECT_LE(chord.box.bottom(), word.box.top() + 1.5) << what << ": the chord is not above its word";
    EXPECT_GT(chord.box.bottom(), word.box.top() - word.box.height()) << what << ": the chord is not on the row above";
    EXPECT_NEAR(chord.box.left(), charX, 0.6) << what << ": the chord is not over its character";
}

// The chord named text on the row right above word, overlapping it across.
const PdfWord *chordAbove(const std::vector<PdfWord> &words, const PdfWord &word, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.page == word.page && w.text == text && w.box.bottom() <= word.box.top() + 1.5
            && w.box.bottom() > word.box.top() - 20 && w.box.right() > word.box.left() - 1
            && w.box.left() < word.box.right())
            return &w;
    return nullptr;
}

TEST_F(SongPdf, ChordNamesStandOverTheSyllablesTheyBelongTo)
{
    // The long line wraps on A4: its last chord goes with its word to the next row.
    const QString longLine = QStringLiteral("[D]Долго ") + QStringLiteral("тянется строка ").repeated(9)
                             + QStringLiteral("и на[G]конец");
    const PrintableSong song = printable(QStringLiteral("{title: Аптека}\n"
                                                       "[Am]Ночь, улица, фонарь\n"
                                                       "Бес[C]смысленный и тусклый\n"
                                                       "[E][Am]Свет\n"
                                                       "Жи[Dm]ви ещё хоть [E7]четверть века\n")
                                         + longLine + u'\n');
    const std::vector<PdfWord> words = printed(SongPageLayout().layOut(song));

    struct Case {
        const char *what;
        QString chord;
        QString word;
        QString before; // the part of the word before the chord's character
    };
    const Case cases[] = {
        {"a chord at the line's start", "Am", "Ночь,", ""},
        {"a chord inside a word", "C", "Бессмысленный", "Бес"},
        {"the last of two chords on one syllable", "Am", "Свет", ""},
        {"a chord inside a word in mid-line", "Dm", "Живи", "Жи"},
        {"a chord over a later word", "E7", "четверть", ""},
        {"a chord at the start of a line that wraps", "D", "Долго", ""},
        {"a chord on the wrapped row", "G", "наконец", "на"},
    };
    int page = 1;
    qreal below = 0;
    for (const Case &c : cases) {
        // Each case is further down the page than the one before.
        const PdfWord *word = nullptr;
        for (const PdfWord &w : words)
            if (w.text == c.word && w.box.top() > below - 0.5) {
                word = &w;
                break;
            }
        ASSERT_NE(word, nullptr) << c.what;
        const PdfWord *chord = chordAbove(words, *word, c.chord);
        ASSERT_NE(chord, nullptr) << c.what;
        expectChordOver(*chord, *word, word->box.left() + lyricPoints(c.before), c.what);
        below = word->box.top();
        page = word->page;
        EXPECT_EQ(page, 1);
    }

    // The first of two chords on one syllable ends before the second, on its row.
    const PdfWord *light = find(words, QStringLiteral("Свет"));
    ASSERT_NE(light, nullptr);
    const PdfWord *first = nullptr;
    for (const PdfWord &w : words)
        if (w.text == QStringLiteral("E") && std::abs(w.box.bottom() - (light->box.top() + 0.5)) < 6)
            first = &w;
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->box.right(), light->box.left());
    EXPECT_GT(first->box.left(), light->box.left() - 30);

    // The wrapped word lies on a row of its own below the line's first row,
    // and nothing runs past the right margin.
    const PdfWord *start = find(words, QStringLiteral("Долго"));
    const PdfWord *end = find(words, QStringLiteral("наконец"));
    ASSERT_TRUE(start && end);
    EXPECT_GT(end->box.top(), start->box.bottom());
    const qreal rightMargin = (A4.width() - Margin) / PerPoint;
    for (const PdfWord &w : words)
        EXPECT_LE(w.box.right(), rightMargin + 0.5) << qPrintable(w.text);
}

TEST_F(SongPdf, HeadingNamesTitleArtistKeyAndCapo)
{
    const PrintableSong song = printable(QStringLiteral(
        "{title: Звезда по имени Солнце}\n{artist: Кино}\n{key: Em}\n{capo: 2}\n[Em]Белый снег, [C]серый лёд\n"));
    const std::vector<PdfWord> words = printed(SongPageLayout().layOut(song));
    const QStringList lines = pageLines(words, 1);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Звезда по имени Солнце"));
    EXPECT_EQ(lines[1], QStringLiteral("Кино"));
    EXPECT_EQ(lines[2], QStringLiteral("Тональность: Em (звучит F#m) Каподастр: 2-й лад"));
    // The title is set larger than the lyrics.
    const PdfWord *title = find(words, QStringLiteral("Звезда"));
    const PdfWord *snow = find(words, QStringLiteral("Белый"));
    ASSERT_TRUE(title && snow);
    EXPECT_GT(title->box.height(), snow->box.height() * 1.4);
    // The diagrams' names come next, in the order the chords first appear.
    EXPECT_EQ(lines[3], QStringLiteral("Em C"));

    // No capo, no capo line.
    const std::vector<PdfWord> plain =
        printed(SongPageLayout().layOut(printable(QStringLiteral("{title: Без}\n[Am]раз\n"))), "plain.pdf");
    EXPECT_FALSE(pageLines(plain, 1).join(u'\n').contains(QStringLiteral("Каподастр")));
}

// The diagrams are big enough to read on a music stand, and a song's own
// fingering is the one drawn.
TEST_F(SongPdf, DiagramsAreReadableAndUseTheSongsOwnFingering)
{
    const PrintableSong song = printable(
        QStringLiteral("{define: Am base-fret 5 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1}\n[Am]раз [C]два [C13b9]три\n"));
    ASSERT_EQ(song.diagrams.size(), 2u);
    EXPECT_EQ(song.diagrams[0].name, QStringLiteral("Am"));
    EXPECT_EQ(song.diagrams[0].record.tab, QStringLiteral("5 5 6 7 7 5"));
    EXPECT_EQ(song.diagrams[0].record.fingers, QStringLiteral("112431"));
    EXPECT_EQ(song.withoutDiagram, QStringList{QStringLiteral("C13b9")});
    const std::vector<SongPage> pages = SongPageLayout().layOut(song);
    int diagrams = 0;
    for (const SongPageItem &item : pages.front().items) {
        if (item.kind != SongPageItem::Kind::Diagram)
            continue;
        ++diagrams;
        // The strings span 93 of the picture's 135 units.
        const qreal gridMillimetres = item.size.width() * 93 / 135 / PerMillimetre;
        EXPECT_GE(gridMillimetres, 15.0);
    }
    EXPECT_EQ(diagrams, 2);
}

// The names printed are the chord sheet's: transposed, spelled, in the
// naming system chosen, capo shapes under a capo.
TEST_F(SongPdf, ChordsAreNamedAsTheSheetNamesThem)
{
    const QString text = QStringLiteral("[Am]раз [H7]два [Bb]три [F#m(E)]четыре\n");
    const ChordProSong song = ChordProSong::fromText(text);
    struct Case {
        SongOptions options;
        QStringList lyricChords;
    };
    SongOptions up2;
    up2.transpose = 2;
    SongOptions europe;
    europe.notation = 1;
    europe.capo = 2;
    europe.spelling = Spelling::Flats;
    const Case cases[] = {
        {SongOptions{}, {"Am", "B7", "Bb", "F#m(E)"}}, // США names H as B
        {up2, {"Bm", "C#7", "C", "G#m(F#)"}},
        {europe, {"Gm", "A7", "Ab", "Em(D)"}},
    };
    for (const Case &c : cases) {
        const PrintableSong page = printableSong(song, SongLyrics::fromText(text), base, c.options, QString());
        QStringList onPage;
        for (const LyricChord &chord : page.lines.front().chords)
            onPage << chord.written;
        // Every name the sheet has is the page's name for that chord.
        const SongSheet sheet = songSheet(song, base, c.options);
        QStringList diagramNames;
        for (const PrintableSong::Diagram &diagram : page.diagrams)
            diagramNames << diagram.name;
        EXPECT_EQ(diagramNames, sheet.names);
        if (c.options.notation == 0) {
            EXPECT_EQ(onPage, c.lyricChords);
        }
        for (const QString &name : sheet.names)
            EXPECT_TRUE(onPage.join(u' ').contains(name)) << qPrintable(name);
    }
}

TEST_F(SongPdf, LongSongsContinueWithHeadersAndPageNumbers)
{
    QString text = QStringLiteral("{title: Длинная}\n{soc}\n[Am]Припев с чертой\n{eoc}\n");
    for (int verse = 1; verse <= 60; ++verse)
        text += QStringLiteral("[C]Строка номер %1 [G]песни\n").arg(verse);
    const std::vector<SongPage> pages = SongPageLayout().layOut(printable(text));
    ASSERT_GE(pages.size(), 2u);
    const std::vector<PdfWord> words = printed(pages);
    for (int page = 1; page <= int(pages.size()); ++page) {
        const QStringList lines = pageLines(words, page);
        ASSERT_GE(lines.size(), 2);
        if (page > 1) {
            EXPECT_EQ(lines.first(), QStringLiteral("Длинная — стр. %1").arg(page));
        }
        EXPECT_EQ(lines.last(), QString::number(page));
    }
    // The lines go on where a page ended, none lost.
    QString all;
    for (int page = 1; page <= int(pages.size()); ++page)
        all += pageLines(words, page).join(u'\n') + u'\n';
    for (int verse = 1; verse <= 60; ++verse)
        EXPECT_TRUE(all.contains(QStringLiteral("\nСтрока номер %1 песни\n").arg(verse))) << verse;

    // The chorus carries a bar at its left, and only the chorus.
    int bars = 0;
    for (const SongPageItem &item : pages.front().items)
        bars += item.kind == SongPageItem::Kind::Bar;
    EXPECT_EQ(bars, 1); // one bar down the chorus's one line, chords and words
}

TEST_F(SongPdf, SongbookHasContentsAndEachSongFromANewPage)
{
    QString longSong = QStringLiteral("{title: Вторая, длинная}\n");
    for (int line = 1; line <= 70; ++line)
        longSong += QStringLiteral("[Am]Строка %1\n").arg(line);
    const std::vector<PrintableSong> songs{printable(QStringLiteral("{title: Первая}\n[C]раз\n")),
                                           printable(longSong),
                                           printable(QStringLiteral("{title: Третья}\nтолько слова\n"))};
    const std::vector<SongPage> pages = SongPageLayout().layOutSongbook(songs);
    const std::vector<PdfWord> words = printed(pages, QStringLiteral("book.pdf"));
    ASSERT_GE(pages.size(), 5u); // contents, one page, two or more, one

    const QStringList contents = pageLines(words, 1);
    ASSERT_GE(contents.size(), 4);
    EXPECT_EQ(contents[0], QStringLiteral("Содержание"));
    // "Title . . . N", and page N begins with the title; the long song's
    // further pages carry its name and their number.
    const QStringList titles{QStringLiteral("Первая"), QStringLiteral("Вторая, длинная"), QStringLiteral("Третья")};
    const int starts[] = {2, 3, int(pages.size())};
    for (int s = 0; s < 3; ++s) {
        static const QRegularExpression entry(QStringLiteral("^(.*?)[ .]*\\s(\\d+)$"));
        const QRegularExpressionMatch m = entry.match(contents[s + 1]);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(contents[s + 1]);
        EXPECT_EQ(m.captured(1), titles[s]);
        EXPECT_EQ(m.captured(2).toInt(), starts[s]);
        EXPECT_EQ(pageLines(words, starts[s]).first(), titles[s]);
    }
    for (int page = 4; page < int(pages.size()); ++page)
        EXPECT_EQ(pageLines(words, page).first(), QStringLiteral("Вторая, длинная — стр. %1").arg(page));
    for (int page = 1; page <= int(pages.size()); ++page)
        EXPECT_EQ(pageLines(words, page).last(), QString::number(page)) << "page " << page;
}

TEST_F(SongPdf, WordsWithoutChordsAndVeryLongLinesStillPrint)
{
    // 2,000 characters in words, and 2,000 in one word.
    const QString words2000 = QStringLiteral("слово ").repeated(333) + QStringLiteral("[Am]ай");
    const QString oneWord = QStringLiteral("я").repeated(2000);
    const PrintableSong song =
        printable(QStringLiteral("{title: Без аккордов}\nПросто слова\n") + words2000 + u'\n' + oneWord + u'\n');
    EXPECT_TRUE(song.diagrams.size() == 1);
    const std::vector<PdfWord> words = printed(SongPageLayout().layOut(song));
    EXPECT_NE(find(words, QStringLiteral("Просто")), nullptr);
    qsizetype letters = 0;
    int slova = 0;
    const qreal rightMargin = (A4.width() - Margin) / PerPoint;
    for (const PdfWord &w : words) {
        EXPECT_LE(w.box.right(), rightMargin + 0.5) << qPrintable(w.text.left(20));
        if (w.text.startsWith(QStringLiteral("яя")))
            letters += w.text.size();
        slova += w.text == QStringLiteral("слово");
    }
    EXPECT_EQ(letters, 2000);
    EXPECT_EQ(slova, 333);
    const PdfWord *ai = find(words, QStringLiteral("ай"));
    ASSERT_NE(ai, nullptr);
    const PdfWord *am = chordAbove(words, *ai, QStringLiteral("Am"));
    ASSERT_NE(am, nullptr);
    expectChordOver(*am, *ai, ai->box.left(), "a chord after 2,000 characters");
}

TEST_F(SongPdf, ASongLongerThanFiftyPagesIsRefusedAndNothingIsWritten)
{
    QString text = QStringLiteral("{title: Бесконечная}\n");
    for (int line = 0; line < 3000; ++line)
        text += QStringLiteral("[Am]ещё строка\n");
    const QString path = file(QStringLiteral("kept.pdf"));
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("earlier");
    }
    try {
        writeSongPdf(SongPageLayout().layOut(printable(text)), path, QString());
        ADD_FAILURE() << "laid out";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Песня «Бесконечная» не помещается на 50 страниц; она не напечатана."));
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("earlier"));

    // A folder that takes no file is named, and no stub is left.
    const QString nowhere = QStringLiteral("/nonexistent-folder/song.pdf");
    EXPECT_THROW(writeSongPdf(SongPageLayout().layOut(printable(QStringLiteral("[Am]раз"))), nowhere, QString()), Error);
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(SongPdf, FontsAreEmbeddedAndCommentsTabsAndLabelsAreSet)
{
    const PrintableSong song = printable(QStringLiteral(
        "{title: Всё сразу}\n{c: Вступление тихо}\n{start_of_verse: Куплет}\n[Am]раз\n{end_of_verse}\n\n"
        "{sot}\ne|---0---|\n{eot}\n"));
    const std::vector<SongPage> pages = SongPageLayout().layOut(song);
    const QString path = file(QStringLiteral("fonts.pdf"));
    writeSongPdf(pages, path, QString());
    const QString fonts = toolOutput(QStringLiteral("pdffonts"), {path});
    const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &row : rows)
        EXPECT_EQ(row.split(u' ', Qt::SkipEmptyParts).value(row.split(u' ', Qt::SkipEmptyParts).size() - 5),
                  QStringLiteral("yes"))
            << qPrintable(row);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Italic"))) << qPrintable(fonts);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Mono"))) << qPrintable(fonts);
    const QStringList lines = pageLines(pdfWords(path), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Вступление тихо")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Куплет")));
    EXPECT_TRUE(lines.contains(QStringLiteral("e|---0---|")));
}

// "chordbase song", run as a user would.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runSongCommand(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(CHORDBASE_TOOL), QStringList{QStringLiteral("song")} + arguments);
    ToolRun result;
    if (!tool.waitForFinished(60000)) {
        ADD_FAILURE() << "chordbase song did not finish";
        return result;
    }
    result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    result.out = QString::fromUtf8(tool.readAllStandardOutput());
    result.err = QString::fromUtf8(tool.readAllStandardError());
    return result;
}

TEST_F(SongPdf, CommandWritesASongOrASongbookAndRefusesCleanly)
{
    const auto song = [this](const QString &name, const QString &text) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return f.fileName();
    };
    const QString first = song(QStringLiteral("a.cho"), QStringLiteral("{title: Первая}\n[Am]раз [E]два\n"));
    const QString second = song(QStringLiteral("b.cho"), QStringLiteral("{title: Вторая}\n[C]три\n"));
    const QString basePath = QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik");

    const QString one = file(QStringLiteral("one.pdf"));
    ToolRun run = runSongCommand({first, QStringLiteral("-o"), one, QStringLiteral("--transpose"), QStringLiteral("2"),
                                  QStringLiteral("--base"), basePath});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, one + QStringLiteral(": 1 песня, 1 страница\n"));
    const QStringList lines = pageLines(pdfWords(one), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Bm F#"))) << qPrintable(lines.join(u'|'));

    const QString book = file(QStringLiteral("book.pdf"));
    run = runSongCommand({first, second, QStringLiteral("-o"), book, QStringLiteral("--capo"), QStringLiteral("auto")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.endsWith(book + QStringLiteral(": 2 песни, 3 страницы\n"))) << qPrintable(run.out);
    EXPECT_EQ(pageLines(pdfWords(book), 1).first(), QStringLiteral("Содержание"));

    // A song that cannot be read, a wrong output: nothing written, the
    // reason named.
    const QString none = file(QStringLiteral("none.pdf"));
    run = runSongCommand({first, file(QStringLiteral("missing.cho")), QStringLiteral("-o"), none});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("missing.cho"))) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("PDF не записан")));
    EXPECT_FALSE(QFile::exists(none));
    run = runSongCommand({first, QStringLiteral("-o"), file(QStringLiteral("x.png"))});
    EXPECT_EQ(run.exitCode, 2);
    run = runSongCommand({first, QStringLiteral("-o"), none, QStringLiteral("--capo"), QStringLiteral("12")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(QFile::exists(none));

    // Too long to print: the earlier file stays as it was, no temporary is left.
    QString endless = QStringLiteral("{title: Бесконечная}\n");
    for (int line = 0; line < 3000; ++line)
        endless += QStringLiteral("ещё строка\n");
    run = runSongCommand({song(QStringLiteral("long.cho"), endless), QStringLiteral("-o"), one});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не помещается на 50 страниц"))) << qPrintable(run.err);
    EXPECT_EQ(pageLines(pdfWords(one), 1).first(), QStringLiteral("Первая"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pdf")).size(), 2);
}

} // namespace
} // namespace strunova

namespace strunova {
namespace {

// A script no installed font has (Burmese, on a machine without a font for
// it) is named once per song instead of printing empty boxes unsaid; the
// scripts the fonts hold, Cyrillic and Latin among them, say nothing.
TEST(SongGlyphs, CharactersNoFontDrawsAreNamedOnce)
{
    testing::ensureApplication();
    // U+1000 and U+1001: Burmese letters. The test machine has no font for them.
    const QString burmese = QString::fromUtf8("\xE1\x80\x80\xE1\x80\x81");
    if (QFontMetricsF(songFont(SongFont::Lyrics)).inFontUcs4(0x1000))
        GTEST_SKIP() << "a font with Burmese letters is installed";
    const QString text = QStringLiteral("{title: Песня}\n[Am]Слова ") + burmese + QStringLiteral(" [E]") + burmese + u'\n';
    const ChordProSong song = ChordProSong::fromText(text);
    const QString message = missingGlyphsMessage(song, SongLyrics::fromText(text));
    EXPECT_TRUE(message.startsWith(QStringLiteral("В песне есть знаки, которых нет ни в одном шрифте: ")))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(burmese.left(1) + u' ' + burmese.mid(1, 1) + u'.')) << qPrintable(message);
    EXPECT_EQ(charactersNoFontDraws(burmese + burmese), burmese);

    const QString plain = QStringLiteral("{title: Song}\n[Am]Слова words ünd ‘quotes’ — 1/2\n");
    EXPECT_TRUE(missingGlyphsMessage(ChordProSong::fromText(plain), SongLyrics::fromText(plain)).isEmpty());
}

} // namespace
} // namespace strunova
