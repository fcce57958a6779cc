#pragma once

#include <QMarginsF>
#include <QString>

class QPainter;

namespace strunova {

class SheetDrawing;

// Every sheet pixel becomes 6 x 6 printer dots: at 600 dots per inch the
// 800 x 1120 sheet measures 8 by 11.2 inches.
inline constexpr int PrintScale = 6;
inline constexpr int PrintResolution = 600;

// The margins of a sheet's PDF page, in points: the printable corner a
// printer set up for PDF output starts from by default.
inline constexpr QMarginsF PdfPageMargins{10, 10, 10, 10};

// Device pixels per sheet pixel on a device of that resolution: PrintScale
// at PrintResolution, and the same size on paper at any other resolution.
qreal sheetScale(int dotsPerInch);

// Paints the sheet on a painter whose origin is the page's printable corner,
// at sheetScale() of the painter's device: text as text, diagrams drawn at
// the device's resolution. The painter's state is restored afterwards.
void paintSheetPage(QPainter &painter, const SheetDrawing &sheet);

// Writes the sheet as a one-page PDF at 600 dots per inch on A4 paper with
// PdfPageMargins, painted from the printable corner. Throws Error naming
// path when the file cannot be written.
void writeSheetPdf(const SheetDrawing &sheet, const QString &path);

} // namespace strunova
