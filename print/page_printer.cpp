#include "print/page_printer.h"

#include "chords/error.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace strunova {

void PrintPageBitmap(QPainter &painter, const QRect &target, const QImage &picture)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without it the PDF engine may store the picture as JPEG and shift colours.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, picture, picture.rect());
    painter.restore();
}

QString printerDisplayName(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

void printSheet(QPrinter &printer, const QImage &picture)
{
    printer.setFullPage(false);
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Не удалось начать печать на принтере «%1».").arg(printerDisplayName(printer)));
    // With full-page off the painter's origin is the printable area's corner.
    const QRect target(0, 0, picture.width() * PrintScale, picture.height() * PrintScale);
    PrintPageBitmap(painter, target, picture);
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("Печать на принтере «%1» не удалась.").arg(printerDisplayName(printer)));
}

void usePdfOutput(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace strunova
