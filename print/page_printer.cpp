#include "print/page_printer.h"

#include "chords/error.h"
#include "print/sheet_drawing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace strunova {

qreal sheetScale(int dotsPerInch)
{
    // Six dots a sheet pixel at 600 dots per inch, and the same inches on
    // paper at any other resolution: a printer set up at 1200 dots per inch
    // (Qt's high resolution) would otherwise get the sheet at half size.
    return qreal(PrintScale) * dotsPerInch / PrintResolution;
}

void paintSheetPage(QPainter &painter, const SheetDrawing &sheet)
{
    const QPaintDevice *device = painter.device();
    const qreal scale = device ? sheetScale(device->logicalDpiY()) : PrintScale;
    painter.save();
    painter.scale(scale, scale);
    sheet.paint(painter, DiagramArt::Drawings);
    painter.restore();
}

void writeSheetPdf(const SheetDrawing &sheet, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(PrintResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, PdfPageMargins, QPageLayout::Point));
    writer.setTitle(QString());
    QPainter painter;
    // The writer opens its file when painting begins; a folder that takes no
    // file fails here.
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Не удалось начать запись PDF в «%1».").arg(path));
    // Outside full-page mode the painter's origin is the printable corner.
    paintSheetPage(painter, sheet);
    if (!painter.end())
        throw Error(QStringLiteral("Запись PDF в «%1» не удалась.").arg(path));
}

} // namespace strunova
