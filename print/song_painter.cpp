/*
 * Paints laid-out song pages. paintItem draws one item as text, a chord diagram scaled into its
 * box, or a grey bar. paintSongPage fits a whole page into a device rectangle and paints every
 * item in it. songPageImage and writeSongPdf both paint through paintSongPage, one into a picture
 * and one into a PDF file. writeSongPdf opens a QSaveFile, begins the painter, starts a new page
 * before each page after the first, ends the painter and only then commits, so any failure throws
 * before the file is replaced.
 */
#include "print/song_painter.h"

#include "chords/error.h"
#include "diagram/chord_diagram.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace strunova {
namespace {

// 720 dots per inch: one page unit is one device pixel of the PDF.
constexpr int PdfResolution = int(SongPageUnits::PerInch);

void paintItem(QPainter &painter, const SongPageItem &item)
{
    switch (item.kind) {
    case SongPageItem::Kind::Text:
        painter.setFont(songFont(item.font));
        painter.setPen(Qt::black);
        painter.drawText(item.at, item.text);
        break;
    case SongPageItem::Kind::Diagram:
        // Saving here lets restore undo the translate and the scale, so the next item is placed in
        // plain page units again.
        painter.save();
        painter.translate(item.at);
        // The diagram draws in its own picture units, pictures::DiagramWidth by DiagramHeight;
        // dividing the item's size by these stretches the picture onto the item's box, each axis
        // separately.
        painter.scale(item.size.width() / pictures::DiagramWidth, item.size.height() / pictures::DiagramHeight);
        if (item.fingering)
            pictures::paintChordDiagram(painter, item.instrument, *item.fingering);
        else
            pictures::paintChordDiagram(painter, item.record);
        painter.restore();
        break;
    case SongPageItem::Kind::Bar:
        painter.fillRect(QRectF(item.at, item.size), QColor(90, 90, 90));
        break;
    }
}

} // namespace

void paintSongPage(QPainter &painter, const SongPage &page, const QRectF &target, QSizeF pageSize)
{
    // Taking the smaller ratio fits the whole page and keeps its shape: A4 in a 1000×1000 target
    // gives 0.119 (height) over 0.168 (width), so the page comes out about 707 wide and is centred
    // with about 146 on each side.
    const qreal scale = std::min(target.width() / pageSize.width(), target.height() / pageSize.height());
    painter.save();
    painter.translate(target.left() + (target.width() - pageSize.width() * scale) / 2, target.top());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const SongPageItem &item : page.items)
        paintItem(painter, item);
    painter.restore();
}

QImage songPageImage(const SongPage &page, int width, QSizeF pageSize)
{
    // The height keeps the page's proportions: for an A4 page 1000 pixels wide, 1000 × 297 / 210
    // gives 1414.
    const int height = qRound(width * pageSize.height() / pageSize.width());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSongPage(painter, page, QRectF(0, 0, width, height), pageSize);
    return image;
}

void writeSongPdf(const std::vector<SongPage> &pages, const QString &path, const QString &documentTitle)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Не удалось записать «%1»: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(documentTitle);
        writer.setCreator(QStringLiteral("Strunova"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("Не удалось начать запись PDF в «%1».").arg(path));
        // With zero margins and 720 dots per inch, the writer's size in device pixels matches the
        // layout's A4 page units, so the page is painted at about scale 1.
        const QRectF target(0, 0, writer.width(), writer.height());
        for (size_t i = 0; i < pages.size(); ++i) {
            // The first page exists once the painter has begun; newPage is needed only before each
            // later page.
            if (i > 0 && !writer.newPage())
                throw Error(QStringLiteral("Запись PDF в «%1» не удалась: новая страница не начата.").arg(path));
            paintSongPage(painter, pages[i], target);
        }
        // end() finishes the PDF. If it fails, the throw happens before commit, so the file under
        // path stays as it was.
        if (!painter.end())
            throw Error(QStringLiteral("Запись PDF в «%1» не удалась.").arg(path));
    }
    // QSaveFile replaces the file only now, and only when every byte was written.
    if (!file.commit())
        throw Error(QStringLiteral("Не удалось записать «%1»: %2").arg(path, file.errorString()));
}

} // namespace strunova
