// Figures for the chord sheet: composing a full 132-item sheet against a
// 10,000-line base, and printing it to PDF at 600 dpi. A plain program:
// it prints times and sizes and never fails on them.
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "print/page_printer.h"
#include "print/print_list.h"
#include "print/sheet_composer.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int BaseLines = 10000;
constexpr int Runs = 5;

// A distinct tablature for every line: the number written in base 16 over
// four strings, the other two open or muted.
QString tabFor(int i)
{
    QStringList tokens;
    for (int s = 0; s < 4; ++s)
        tokens << QString::number((i >> (4 * s)) & 15);
    tokens << ((i & 1) ? QStringLiteral("X") : QStringLiteral("0")) << QStringLiteral("0");
    return tokens.join(u' ');
}

QString lineFor(int i)
{
    const int root = i % 12;
    const QString kind = strunova::chordKinds().at((i / 12) % strunova::KindCount);
    return QStringLiteral("%1@%2@%1@%3@%4.%5@%6@%7")
        .arg(root)
        .arg(kind, tabFor(i))
        .arg(i / 156 % 200 + 1)
        .arg(i % 156 % 200 + 1)
        .arg(QStringLiteral("012340"), QString(96, u'0'));
}

QImage diagramPicture(const QString &label)
{
    QImage image(135, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    for (int s = 0; s < 6; ++s)
        painter.drawLine(20 + 19 * s, 20, 20 + 19 * s, 120);
    for (int f = 0; f < 6; ++f)
        painter.drawLine(20, 20 + 20 * f, 115, 20 + 20 * f);
    painter.drawText(QRect(0, 0, 135, 18), Qt::AlignCenter, label);
    return image;
}

bool packBundle(const QTemporaryDir &dir, const QMap<QString, QImage> &pictures, const QString &bundle)
{
    QFile qrc(QDir(dir.path()).filePath(QStringLiteral("res.qrc")));
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&qrc);
    stream << "<RCC>\n<qresource prefix=\"/\">\n";
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        it.value().save(QDir(dir.path()).filePath(it.key() + QStringLiteral(".png")));
        stream << "<file>" << it.key() << ".png</file>\n";
    }
    stream << "</qresource>\n</RCC>\n";
    qrc.close();
    QProcess rcc;
    rcc.setWorkingDirectory(dir.path());
    rcc.start(QStringLiteral(STRUNOVA_RCC), {QStringLiteral("--binary"), qrc.fileName(), QStringLiteral("-o"), bundle});
    return rcc.waitForFinished(60000) && rcc.exitCode() == 0;
}

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void composeAndPrint(const char *title, const strunova::ResourceLibrary &resources, const strunova::TChordBase &base,
                     const QStringList &items, const QTemporaryDir &dir)
{
    // A list file's items find their base lines once, when they are read.
    std::vector<strunova::PrintEntry> entries;
    const double resolve = medianMs([&] { entries = strunova::entriesFromTexts(items, base); });
    strunova::PrintListModel list;
    list.setEntries(entries, -1);
    strunova::SheetComposer composer(resources);
    // The first page of the session paints every diagram its bundle lacks;
    // later pages find them painted.
    QElapsedTimer firstTimer;
    firstTimer.start();
    composer.ComposeSheet(list, nullptr, false);
    const double first = static_cast<double>(firstTimer.nsecsElapsed()) / 1e6;
    const double compose = medianMs([&] { composer.ComposeSheet(list, nullptr, false); });

    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("sheet.pdf"));
    const double print = medianMs([&] {
        strunova::writeSheetPdf(composer.drawing(), pdf);
    });
    // What "chordbase sheet -o FILE.pdf" does: no 800 x 1120 page.
    composer.setPagePainted(false);
    const double composeForPdf = medianMs([&] { composer.ComposeSheet(list, nullptr, false); });
    std::printf("%s\n", title);
    std::printf("  base lines                 %d (%zu parsed)\n", base.lineCount(), base.entries().size());
    std::printf("  items                      %lld\n", static_cast<long long>(items.size()));
    std::printf("  find lines of item texts   %8.3f ms (median of %d)\n", resolve, Runs);
    std::printf("  compose the first sheet    %8.1f ms\n", first);
    std::printf("  compose full sheet         %8.1f ms (median of %d)\n", compose, Runs);
    std::printf("  compose without the page   %8.1f ms (median of %d)\n", composeForPdf, Runs);
    std::printf("  print to PDF at 600 dpi    %8.1f ms (median of %d)\n", print, Runs);
    std::printf("  PDF size                   %8.1f KiB\n", static_cast<double>(QFileInfo(pdf).size()) / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;

    // A synthetic base of 10,000 lines; the sheet asks for 132 of them
    // spread over the whole file, so every lookup key is far from the start.
    QStringList lines;
    for (int i = 0; i < BaseLines; ++i)
        lines << lineFor(i);
    strunova::TChordBase base;
    base.setLines(lines);
    QStringList items;
    QMap<QString, QImage> pictures;
    for (int k = 0; k < strunova::MaxPrintItems; ++k) {
        const auto &record = base.entries().at(static_cast<size_t>(k * (BaseLines / strunova::MaxPrintItems))).record;
        items << strunova::printItemText(QStringLiteral("Ch%1").arg(k), record.fingering.tablature());
        pictures.insert(strunova::diagramName(record), diagramPicture(record.tab));
    }
    const QString bundle = QDir(dir.path()).filePath(QStringLiteral("res.rcc"));
    if (!packBundle(dir, pictures, bundle)) {
        std::fprintf(stderr, "could not pack the test pictures\n");
        return 1;
    }
    strunova::ResourceLibrary resources;
    resources.load(bundle);
    composeAndPrint("Synthetic base", resources, base, items, dir);

    // What a scan of the whole base per item, as a straightforward reading
    // of the lookup would do, costs for the same sheet.
    const double scans = medianMs([&] {
        int matches = 0;
        for (const QString &item : items) {
            const strunova::Fingering key = *strunova::PrintEntry::parse(item).shape;
            for (const QString &line : base.lines())
                matches += strunova::ParseChordLine(line).fingering.sameFrets(key) ? 1 : 0;
        }
        if (matches != items.size())
            std::fprintf(stderr, "unexpected matches %d\n", matches);
    });
    std::printf("  a full base scan per item  %8.1f ms (lookups alone, for comparison)\n", scans);

    // The shipped base and pictures, when the build has made them.
    strunova::TChordBase shipped;
    strunova::ResourceLibrary shippedResources;
    try {
        shipped.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
        shippedResources.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc"));
    } catch (const std::exception &) {
        return 0;
    }
    QStringList shippedItems;
    for (size_t i = 0; i < shipped.entries().size() && shippedItems.size() < strunova::MaxPrintItems;
         i += std::max<size_t>(1, shipped.entries().size() / strunova::MaxPrintItems))
        shippedItems << strunova::printItemText(QStringLiteral("Ch"), shipped.entries()[i].record.fingering.tablature());
    composeAndPrint("Shipped base", shippedResources, shipped, shippedItems, dir);
    return 0;
}
