#include "print_test_support.h"

#include "chords/chord_base.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace strunova::testing {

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
    if (!rcc.waitForFinished(30000) || rcc.exitCode() != 0) {
        ADD_FAILURE() << "rcc failed: " << rcc.readAllStandardError().toStdString();
        return {};
    }
    return bundle;
}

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
        solid.fill(QColor::fromHsv((i++ * 40) % 360, 255, 160));
        pictures.insert(diagramName(entry.record), solid);
    }
    pictures.insert(QStringLiteral("D9DmD9D3D1"), quarteredDiagram(Red, Green, Blue, Yellow));
    return pictures;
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
    return colours.size() == 1 && colours.first() == qRgb(255, 255, 255);
}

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

} // namespace strunova::testing
