/*
 * Sends a composed chord sheet or a song's pages to a QPrinter, and sets a printer up for PDF
 * output. printSheet paints once from the printable corner with full-page off. printSongPages
 * paints every page over the whole paper with full-page on, starting a new page between pages. A
 * failed start, page break or end becomes an Error naming the printer.
 */
#include "preview/sheet_printer.h"

#include "chords/error.h"
#include "print/page_printer.h"
#include "print/song_painter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace strunova {

QString printerDisplayName(const QPrinter &printer)
{
    // When printing to PDF, the printer is named by the file it writes; otherwise by its own
    // printer name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

void printSheet(QPrinter &printer, const SheetDrawing &sheet)
{
    // The printer keeps these settings between jobs, so each job sets both before begin().
    printer.setFullPage(false);
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QCoreApplication::translate("SheetPrinter", "Не удалось начать печать на принтере «%1».").arg(printerDisplayName(printer)));
    // With full-page off the painter's origin is the printable area's corner.
    paintSheetPage(painter, sheet);
    const bool ended = painter.end();
    // A successful end() is not enough: the printer's state can still report a failed job, and
    // either case throws.
    if (!ended || printer.printerState() == QPrinter::Error)
        throw Error(QCoreApplication::translate("SheetPrinter", "Печать на принтере «%1» не удалась.").arg(printerDisplayName(printer)));
}

void printSongPages(QPrinter &printer, const std::vector<SongPage> &pages, const QString &title)
{
    // The page is laid out with its own margins: it is painted on the whole sheet of paper.
    printer.setFullPage(true);
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QCoreApplication::translate("SheetPrinter", "Не удалось начать печать на принтере «%1».").arg(printerDisplayName(printer)));
    // The paper's device-pixel size from the origin, into which each song page is scaled. A4 at
    // 600 dots per inch gives about 4960 x 7016.
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    for (size_t i = 0; i < pages.size(); ++i) {
        // newPage() runs between pages only, so N pages make N-1 breaks.
        if (i > 0 && !printer.newPage())
            throw Error(QCoreApplication::translate("SheetPrinter", "Печать на принтере «%1» не удалась.").arg(printerDisplayName(printer)));
        paintSongPage(painter, pages[i], paper);
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error)
        throw Error(QCoreApplication::translate("SheetPrinter", "Печать на принтере «%1» не удалась.").arg(printerDisplayName(printer)));
}

void usePdfOutput(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // At PrintResolution, sheetScale comes out exactly PrintScale, 6 device pixels per sheet
    // pixel.
    printer.setResolution(PrintResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace strunova
