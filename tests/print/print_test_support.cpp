#include "print_test_support.h"

#include "chords/chord_base.h"
#include "print/print_list.h"
#include "diagram/chord_diagram.h"
#include "print/page_printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

#include <gtest/gtest.h>

namespace strunova::testing {

// Saves each picture as "<key>.png" in the folder, lists those files in res.qrc under prefix "/",
// and compiles that list with rcc into res.rcc, returning its path. Keys therefore become both
// file names and resource paths. An empty string means the qrc could not be written or rcc failed.
QString makeResourceBundle(const QTemporaryDir &dir, const QMap<QString, QImage> &pictures)
{
    const QDir folder(dir.path());
    QFile qrc(folder.filePath(QStringLiteral("res.qrc")));
    if (!qrc.open(QIODevice::WriteOnly))
        return {};
    QTextStream stream(&qrc);
    stream << "<RCC>\n<qresource prefix=\"/\">\n";
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QString file = it.key() + QStringLiteral(".png");
        it.value().save(folder.filePath(file));
        stream << "<file>" << file << "</file>\n";
    }
    stream << "</qresource>\n</RCC>\n";
    qrc.close();

    const QString bundle = folder.filePath(QStringLiteral("res.rcc"));
    QProcess rcc;
    rcc.setWorkingDirectory(folder.path());
    rcc.start(QStringLiteral(STRUNOVA_RCC),
              {QStringLiteral("--binary"), QStringLiteral("--no-compress"), qrc.fileName(), QStringLiteral("-o"), bundle});
    // A run longer than 30 s counts as a failure just like a nonzero exit code.
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0) {
        ADD_FAILURE() << "rcc failed: " << rcc.readAllStandardError().toStdString();
        return {};
    }
    return bundle;
}

// Only the top-left 135x130 pixels are painted: the left quarters are 68 wide, the right 67 (68 +
// 67 = 135), and each half is 65 rows tall. The 15-pixel right strip and the 10-pixel bottom strip
// keep OutsideColour.
QImage quarteredDiagram(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QImage image(150, 140, QImage::Format_RGB32);
    image.fill(OutsideColour);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 68, 65), topLeft);
    painter.fillRect(QRect(68, 0, 67, 65), topRight);
    painter.fillRect(QRect(0, 65, 68, 65), bottomLeft);
    painter.fillRect(QRect(68, 65, 67, 65), bottomRight);
    return image;
}

QMap<QString, QImage> basePictures(const TChordBase &base)
{
    QMap<QString, QImage> pictures;
    int i = 0;
    for (const auto &entry : base.entries()) {
        QImage solid(135, 130, QImage::Format_RGB32);
        // The hue steps by 40 degrees, so the colours repeat every nine entries (360 / 40); the
        // fixed value of 160 keeps every fill dark.
        solid.fill(QColor::fromHsv((i++ * 40) % 360, 255, 160));
        pictures.insert(diagramName(entry.record), solid);
    }
    // QMap::insert replaces an existing key, so if a base entry already made this name, the
    // quartered picture takes the place of its solid one.
    pictures.insert(QStringLiteral("D9DmD9D3D1"), quarteredDiagram(Red, Green, Blue, Yellow));
    return pictures;
}

QMap<QString, QImage> drawnBasePictures(const TChordBase &base)
{
    QMap<QString, QImage> pictures;
    for (const auto &entry : base.entries())
        pictures.insert(diagramName(entry.record), pictures::drawChordDiagram(entry.record));
    return pictures;
}

QStringList knownSheetList()
{
    QStringList items{
        QStringLiteral("Am (X 0 2 2 1 0)"),      QStringLiteral("Am (5 7 7 5 5 5)"),
        QStringLiteral("Am (X 12 14 14 13 12)"), QStringLiteral("C (X 3 2 0 1 0)"),
        QStringLiteral("C (X 3 5 5 5 3)"),       QStringLiteral("C/E (0 3 2 0 1 0)"),
        QStringLiteral("D/F# (2 X 0 2 3 2)"),    QStringLiteral("A (X 0 2 2 2 0)"),
        QStringLiteral("E (0 2 2 1 0 0)"),       GapItem,
        QStringLiteral("F (1 3 3 2 1 1)"),       QStringLiteral("Cmaj7add9sus4/G# (X 3 2 0 1 0)"),
        QStringLiteral("E (0 2 2 1 0 0)"),
    };
    // The list above has 13 items; while MaxPrintItems is larger, gaps pad it so that the closing
    // Am lands in the very last printable slot.
    while (items.size() < MaxPrintItems - 1)
        items << GapItem;
    items << QStringLiteral("Am (5 7 7 5 5 5)");
    return items;
}

QRect printedNutDots(const QRect &diagramBox)
{
    const pictures::DiagramGeometry &g = pictures::diagramGeometry();
    // The nut in picture pixels, as the diagram drawing fills it.
    const QRectF nut(QPointF(g.stringX(6) - 1, g.fretLineY(0) + 1 - g.nutHeight()),
                     QPointF(g.stringX(1) + 2, g.fretLineY(0) + 1));
    // The diagram box may be larger or smaller than the picture, so picture pixels are scaled per
    // axis: a box twice DiagramWidth gives sx = 2. The box offset is added next, and PrintScale
    // then turns the result into printed dots.
    const qreal sx = qreal(diagramBox.width()) / pictures::DiagramWidth;
    const qreal sy = qreal(diagramBox.height()) / pictures::DiagramHeight;
    const qreal left = PrintScale * (diagramBox.x() + nut.left() * sx);
    const qreal right = PrintScale * (diagramBox.x() + nut.right() * sx);
    const qreal top = PrintScale * (diagramBox.y() + nut.top() * sy);
    const qreal bottom = PrintScale * (diagramBox.y() + nut.bottom() * sy);
    // Dot i covers [i, i + 1): the dots wholly inside, less two on each side.
    return QRect(QPoint(int(std::ceil(left)) + 2, int(std::ceil(top)) + 2),
                 QPoint(int(std::floor(right)) - 3, int(std::floor(bottom)) - 3));
}

namespace {
bool isInk(QRgb pixel)
{
    // qGray runs 0 to 255, so any pixel darker than a light grey counts as ink.
    return qGray(pixel) < 200;
}
} // namespace

// Returns the fraction of ink pixels in `from` that have some ink in `in` within a square of side
// 2 * reach + 1 around the same spot; reach 1 checks a 3x3 block. Neighbours that fall off `in`
// count as blank, and an inkless `from` scores 1.0.
double inkFoundNearby(const QImage &from, const QImage &in, int reach)
{
    int ink = 0;
    int found = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            if (!isInk(from.pixel(x, y)))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = in.valid(x + dx, y + dy) && isInk(in.pixel(x + dx, y + dy));
            found += near ? 1 : 0;
        }
    }
    return ink == 0 ? 1.0 : double(found) / ink;
}

QList<QRgb> coloursIn(const QImage &image, const QRect &rect)
{
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours.values();
}

bool allWhite(const QImage &image, const QRect &rect)
{
    const QList<QRgb> colours = coloursIn(image, rect);
    // An empty rect yields no colours at all, so it is not reported as white.
    return colours.size() == 1 && colours.first() == qRgb(255, 255, 255);
}

// Builds a chord-base record line: root, kind, bass and tab separated by '@', then count and
// number joined by '.', then the fingers field.
QString baseLine(int root, const QString &kind, int bass, const QString &tab, int count, int number,
                 const QString &fingers)
{
    return QStringLiteral("%1@%2@%3@%4@%5.%6@%7@%8")
        .arg(root)
        .arg(kind)
        .arg(bass)
        .arg(tab)
        .arg(count)
        .arg(number)
        .arg(fingers, QString(96, u'0'));
}

// Renders only page 1 at the given dpi, cropping `region` in pixels at that resolution. The result
// is converted to RGB32 so its pixels compare directly with the other images here. The temporary
// folder is removed on return, but only after the PNG has been loaded.
QImage renderPdfRegion(const QString &pdf, int dpi, const QRect &region)
{
    QTemporaryDir out;
    const QString prefix = QDir(out.path()).filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QString::number(region.x()),
                    QStringLiteral("-y"), QString::number(region.y()), QStringLiteral("-W"),
                    QString::number(region.width()), QStringLiteral("-H"), QString::number(region.height()),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(program) << " failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// pdftotext -bbox prints HTML with each word's box in PDF points. The pattern matches either a
// page tag or a word, so each page tag bumps the counter and words get 1-based page numbers.
// Escaped characters in the word text are turned back into plain ones.
std::vector<PdfWord> pdfWords(const QString &pdf)
{
    const QString html = toolOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                     QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         text});
    }
    return words;
}

} // namespace strunova::testing
