#include "print/page_printer.h"

#include "chords/error.h"
#include "print/sheet_drawing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace strunova {

void paintSheetPage(QPainter &painter, const SheetDrawing &sheet)
{
    painter.save();
    painter.scale(PrintScale, PrintScale);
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
