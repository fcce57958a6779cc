// Draws the program's pictures into a folder and lists them in res.qrc.
// Usage: strunova_resgen BASE_FILE OUTPUT_DIR
#include "chords/chord_base.h"
#include "chords/error.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

QImage blank(int width, int height, QColor colour = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage textPicture(int width, int height, const QString &text)
{
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: strunova_resgen BASE_FILE OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    QStringList files;
    auto save = [&](const QString &name, const QImage &image) {
        image.save(out.filePath(name + QStringLiteral(".png")));
        files.append(name + QStringLiteral(".png"));
    };

    QImage splash = blank(754, 300, QColor(255, 0, 255));
    {
        QPainter painter(&splash);
        painter.setBrush(QColor(40, 60, 90));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRect(20, 20, 714, 260), 40, 40);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(48);
        painter.setFont(font);
        painter.drawText(QRect(20, 40, 714, 80), Qt::AlignCenter, QStringLiteral("Strunova"));
    }
    save(QStringLiteral("SPLASH"), splash);
    for (int k = 1; k <= 8; ++k)
        save(QStringLiteral("HINT%1").arg(k), textPicture(135, 130, QStringLiteral("Подсказка %1").arg(k)));
    for (const char *name : {"diez1", "diez2", "beemol1", "beemol2", "audioon", "audiooff"})
        save(QString::fromLatin1(name), textPicture(20, 20, QString::fromLatin1(name).left(1)));
    save(QStringLiteral("gref1"), blank(937, 117, QColor(120, 80, 40)));
    save(QStringLiteral("gref2"), blank(937, 117, QColor(120, 80, 40)));

    strunova::TChordBase base;
    try {
        base.load(QString::fromLocal8Bit(argv[1]));
    } catch (const strunova::Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    for (const auto &entry : base.entries())
        save(strunova::diagramName(entry.record), textPicture(135, 130, entry.record.tab));

    QFile qrc(out.filePath(QStringLiteral("res.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream stream(&qrc);
    stream << "<RCC>\n<qresource prefix=\"/\">\n";
    for (const QString &file : files)
        stream << "<file>" << file << "</file>\n";
    stream << "</qresource>\n</RCC>\n";
    return 0;
}
