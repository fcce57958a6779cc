#pragma once

#include <QRect>
#include <QString>

class QImage;
class QPainter;
class QPrinter;

namespace strunova {

// Every sheet pixel becomes 6 x 6 printer dots: at 600 dots per inch the
// 800 x 1120 sheet measures 8 by 11.2 inches.
inline constexpr int PrintScale = 6;

// Draws picture into the device rectangle target of an active painter,
// pixel for pixel enlarged without smoothing and stored without lossy
// compression, so every dot keeps the picture's exact colour.
void PrintPageBitmap(QPainter &painter, const QRect &target, const QImage &picture);

// Prints one page on printer: the picture at PrintScale device pixels per
// picture pixel from the top-left corner of the printable area. Throws
// Error when the printer does not take the job or reports a failure.
void printSheet(QPrinter &printer, const QImage &picture);

// Sets printer up to write a PDF file at 600 dots per inch on A4 paper.
void usePdfOutput(QPrinter &printer, const QString &path);

// The name under which a printer is shown in messages.
QString printerDisplayName(const QPrinter &printer);

} // namespace strunova
