// "Аккорды из песни…" on the instrument the window plays: the dialog's
// chords, its capo advice and the entries it adds are the instrument's, and
// the song page and the chord sheet printed from the window (through the
// real print path into PDF, read back with poppler) name it and draw its
// shapes. The standard guitar's songs stay as they were.
#include "window_fixture.h"

#include "diagram/chord_diagram.h"
#include "named_control.h"
#include "preview/preview_window.h"
#include "preview/sheet_printer.h"
#include "preview/song_preview_window.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "ui/song_dialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <stdexcept>
#include <string_view>

using namespace strunova;
using strunova::testing::control;
using strunova::testing::PdfWord;

namespace {

const Instrument &tableRow(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

// A song in E flat: every chord a barre on the guitar, and on the ukulele
// all but E flat itself.
const QByteArray SongInEFlat = "{title: Вечерняя}\n"
                               "[Eb]Тихо над [Ab]рекой,\n"
                               "[Bb]вечер [Cm]идёт,\n"
                               "[Eb]кто-то [Ab]поёт, [Bb]ждёт [Eb]\n";

class InstrumentSongs : public strunova::testing::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        startWindows(strunova::testing::shippedProgramFolder());
        preview = std::make_unique<TForm3>(*resources);
        form->setPreviewWindow(preview.get());
        form->setSongFileChooser([this] { return songFile; });
        form->setSongDialogRunner([this](SongDialog &dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (inDialog)
                inDialog(dialog);
            dialog.accept();
            return true;
        });
    }
    void TearDown() override
    {
        preview.reset();
        WindowTest::TearDown();
    }

    void importSong(const QByteArray &text)
    {
        songFile = programFile(QStringLiteral("song.cho"));
        QFile song(songFile);
        ASSERT_TRUE(song.open(QIODevice::WriteOnly | QIODevice::Truncate));
        song.write(text);
        song.close();
        control<QAction>(*form, "songChords")->trigger();
    }
    static QString label(const SongDialog &dialog, const char *name)
    {
        const QLabel *found = dialog.findChild<QLabel *>(QString::fromLatin1(name));
        return found && !found->isHidden() ? found->text() : QString();
    }
    QString pdfPath(const char *name) const { return programFile(QString::fromLatin1(name)); }
    static QString pdfText(const QString &pdf)
    {
        return strunova::testing::toolOutput(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
            .simplified();
    }

    std::unique_ptr<TForm3> preview;
    QString songFile;
    std::function<void(SongDialog &)> inDialog;
};

// The same song on the guitar and on the ukulele: the dialog names the
// instrument only when it is not the guitar, the capo it advises is the one
// that opens the instrument's own shapes (the advice the chordbase tool
// gives for the same instrument), and the list gets that instrument's
// variant 1 of every chord, tagged with it.
TEST_F(InstrumentSongs, TheDialogAdvisesAndAddsTheChordsOfTheInstrumentPlayed)
{
    const struct {
        const char *alias;
        const char *instrumentLine; // what the dialog says of the instrument
        int fret;
        const char *toPlay;
        QStringList items; // empty: the guitar's, checked without tags below
    } cases[] = {
        {"ukulele", "Строй: Укулеле", 3, "Аккорды для игры: C, F, G, Am",
         {"C (0 0 0 3) [ukulele]", "F (2 0 1 0) [ukulele]", "G (0 2 3 2) [ukulele]", "Am (2 0 0 0) [ukulele]"}},
        {"guitar", "", 1, "Аккорды для игры: D, G, A, Bm", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alias);
        const Instrument &instrument = QLatin1String(c.alias) == "guitar" ? standardGuitar() : tableRow(c.alias);
        form->model().setInstrument(instrument);
        form->model().printList().clear();

        QString advice;
        inDialog = [&](SongDialog &dialog) {
            EXPECT_EQ(label(dialog, "songInstrument"), QString::fromUtf8(c.instrumentLine));
            EXPECT_TRUE(tunedAsStandardGuitar(dialog.options().instrument) == (c.items.isEmpty()));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("adviseCapo")), Qt::LeftButton);
            advice = label(dialog, "capoAdvice");
            // The advice shown, the dialog grew to it: no row is squeezed.
            QLayout *rows = dialog.layout();
            const int wanted = rows->hasHeightForWidth() ? rows->totalHeightForWidth(dialog.width())
                                                         : rows->totalSizeHint().height();
            EXPECT_GE(dialog.height(), wanted);
            EXPECT_EQ(dialog.findChild<QSpinBox *>(QStringLiteral("capo"))->value(), c.fret);
            EXPECT_EQ(label(dialog, "chordsToPlay"), QString::fromUtf8(c.toPlay));
        };
        importSong(SongInEFlat);
        ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

        // The window's advice is the one the model's instrument gives for the song.
        SongOptions options;
        options.instrument = instrument;
        const CapoAdvice expected = adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(SongInEFlat)), *base, options);
        EXPECT_EQ(advice, capoAdviceText(expected));

        const auto &entries = form->model().printList().entries();
        ASSERT_EQ(entries.size(), 4u);
        if (!c.items.isEmpty()) {
            EXPECT_EQ(form->model().printList().texts(), c.items);
        }
        for (const PrintEntry &entry : entries) {
            SCOPED_TRACE(entry.text().toStdString());
            EXPECT_EQ(entry.instrument, instrument);
            EXPECT_EQ(entry.songTitle, QStringLiteral("Вечерняя"));
            EXPECT_EQ(entry.songCapo, c.fret);
            ASSERT_TRUE(entry.shape);
            EXPECT_EQ(entry.shape->stringCount(), instrument.stringCount());
            // The guitar's entries keep their base lines and carry no tag.
            EXPECT_EQ(entry.line.has_value(), c.items.isEmpty());
            EXPECT_EQ(entry.text().contains(u'['), !c.items.isEmpty());
        }
    }
}

// A ukulele songbook's song imported in the window: on the ukulele the
// song's own shapes go to the list and onto its page; on the guitar the
// dialog names each define in one line among the song's notes and the
// guitar's shapes are used.
TEST_F(InstrumentSongs, AUkuleleSongsOwnShapesFollowTheWindowsInstrument)
{
    QFile fixture(QStringLiteral(STRUNOVA_TEST_DATA "/ukulele_own_shapes.cho"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray song = fixture.readAll();

    const Instrument &ukulele = tableRow("ukulele");
    form->model().setInstrument(ukulele);
    QStringList drawn;
    QString notes;
    inDialog = [&](SongDialog &dialog) {
        notes = label(dialog, "songNotes");
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("printSongButton")), Qt::LeftButton);
        auto *songPreview = dialog.findChild<SongPreviewWindow *>(QStringLiteral("songPreview"));
        ASSERT_NE(songPreview, nullptr);
        for (const SongPage &page : songPreview->pages())
            for (const SongPageItem &item : page.items)
                if (item.kind == SongPageItem::Kind::Diagram && item.fingering)
                    drawn << item.fingering->tablature();
        songPreview->close();
    };
    importSong(song);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(notes, QString());
    EXPECT_EQ(drawn, (QStringList{"5 4 3 3", "2 0 0 3"}));
    EXPECT_EQ(form->model().printList().texts(), (QStringList{"C (5 4 3 3) [ukulele]", "Am (2 0 0 3) [ukulele]"}));

    form->model().setInstrument(standardGuitar());
    form->model().printList().clear();
    drawn.clear();
    importSong(song);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    const QStringList lines = notes.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << qPrintable(notes);
    for (const char *chord : {"C", "Am"}) {
        const qsizetype line = chord == std::string_view("C") ? 0 : 1;
        EXPECT_TRUE(lines[line].contains(QStringLiteral("в определении %1 4 лада, а у инструмента «Гитара» 6 струн")
                                             .arg(QLatin1String(chord))))
            << qPrintable(lines[line]);
    }
    EXPECT_EQ(form->model().printList().texts(), (QStringList{"C (X 3 2 0 1 0)", "Am (X 0 2 2 1 0)"}));
}

// Printed from the window for the ukulele: the song's page from the
// dialog's «Печать песни…» says «Строй: Укулеле» and draws four-string
// diagrams of the ukulele's shapes; the chord sheet from «печать» names the
// instrument on its heading line and has four string lines in every cell.
TEST_F(InstrumentSongs, ASongPrintedForTheUkuleleFromTheWindow)
{
    const Instrument &ukulele = tableRow("ukulele");
    form->model().setInstrument(ukulele);
    const QString songPdf = pdfPath("song.pdf");
    std::vector<SongPage> pages;
    inDialog = [&](SongDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("printSongButton")), Qt::LeftButton);
        auto *songPreview = dialog.findChild<SongPreviewWindow *>(QStringLiteral("songPreview"));
        ASSERT_NE(songPreview, nullptr);
        pages = songPreview->pages();
        songPreview->setPrintDialogRunner([&songPdf](QPrinter &printer) {
            usePdfOutput(printer, songPdf);
            return true;
        });
        QTest::mouseClick(songPreview->findChild<QPushButton *>(QStringLiteral("printSong")), Qt::LeftButton);
    };
    importSong(SongInEFlat);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

    const QString onPage = pdfText(songPdf);
    EXPECT_TRUE(onPage.contains(QStringLiteral("Вечерняя"))) << qPrintable(onPage);
    EXPECT_TRUE(onPage.contains(QStringLiteral("Строй: Укулеле"))) << qPrintable(onPage);
    EXPECT_TRUE(onPage.contains(QStringLiteral("рекой"))) << qPrintable(onPage);
    // The page's diagrams: the ukulele's variant 1 of each chord, in order.
    const std::vector<const char *> shapes{"0 3 3 1", "5 3 4 3", "3 2 1 1", "0 3 3 3"};
    std::vector<QString> drawn;
    for (const SongPage &page : pages)
        for (const SongPageItem &item : page.items)
            if (item.kind == SongPageItem::Kind::Diagram) {
                EXPECT_EQ(item.instrument, ukulele);
                ASSERT_TRUE(item.fingering);
                drawn.push_back(item.fingering->tablature());
            }
    ASSERT_EQ(drawn.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(drawn[i], QString::fromLatin1(shapes[i])) << i;

    // The list the dialog filled, on the chord sheet, printed to PDF.
    ASSERT_EQ(form->model().printList().texts(),
              (QStringList{"Eb (0 3 3 1) [ukulele]", "Ab (5 3 4 3) [ukulele]", "Bb (3 2 1 1) [ukulele]",
                           "Cm (0 3 3 3) [ukulele]"}));
    control<QPushButton>(*form, "sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    const QString sheetPdf = pdfPath("sheet.pdf");
    preview->setPrintDialogRunner([&sheetPdf](QPrinter &printer) {
        usePdfOutput(printer, sheetPdf);
        return true;
    });
    control<QPushButton>(*preview, "sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

    // Kept for a person to look at when asked.
    if (const QByteArray keep = qgetenv("STRUNOVA_INSTRUMENT_SONG_PDFS"); !keep.isEmpty()) {
        for (const QString &pdf : {songPdf, sheetPdf}) {
            const QString copy = QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("ukulele-") + QFileInfo(pdf).fileName());
            QFile::remove(copy);
            QFile::copy(pdf, copy);
        }
    }

    const std::vector<PdfWord> words = strunova::testing::pdfWords(sheetPdf);
    const auto find = [&words](const char *text) -> const PdfWord * {
        for (const PdfWord &word : words)
            if (word.text == QString::fromUtf8(text))
                return &word;
        return nullptr;
    };
    const PdfWord *heading = find("5.5");
    const PdfWord *instrumentName = find("Укулеле");
    ASSERT_TRUE(heading && instrumentName);
    EXPECT_NEAR(instrumentName->box.bottom(), heading->box.bottom(), 4.0);
    EXPECT_GT(instrumentName->box.left(), heading->box.right());
    for (const char *caption : {"Eb", "Ab", "Bb", "Cm"})
        EXPECT_TRUE(find(caption)) << caption;

    // Each cell's diagram printed at six dots a page pixel: four string
    // lines below the lowest fret row's dots.
    QPrinter printer(QPrinter::HighResolution);
    usePdfOutput(printer, pdfPath("unused.pdf"));
    const QPoint corner = printer.pageLayout().paintRectPixels(600).topLeft();
    const pictures::DiagramGeometry g = pictures::diagramGeometry(4);
    const int clearRow = (g.rowCentreY(pictures::DiagramRows) + 6) * Sheet::DiagramSize / pictures::DiagramHeight * 6;
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        const QRect box = cellLayout(cell).diagram;
        const QImage dots =
            strunova::testing::renderPdfRegion(sheetPdf, 600, QRect(corner + box.topLeft() * 6, box.size() * 6));
        ASSERT_EQ(dots.size(), box.size() * 6);
        int runs = 0;
        bool inRun = false;
        for (int x = 0; x < dots.width(); ++x) {
            const bool dark = qGray(dots.pixel(x, clearRow)) < 110;
            runs += dark && !inRun ? 1 : 0;
            inRun = dark;
        }
        EXPECT_EQ(runs, 4);
    }
}

} // namespace
