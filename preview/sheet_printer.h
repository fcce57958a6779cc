#pragma once

#include <QString>
#include <vector>

class QPrinter;

namespace strunova {

class SheetDrawing;
struct SongPage;

// Prints one page on printer: the sheet painted at PrintScale device pixels
// per sheet pixel from the top-left corner of the printable area, its text
// as text and its diagrams drawn at the printer's resolution. Throws Error
// when the printer does not take the job or reports a failure.
void printSheet(QPrinter &printer, const SheetDrawing &sheet);

// Prints a song's pages, each scaled to fit the printer's paper whatever
// its size and resolution. Throws Error as printSheet does.
void printSongPages(QPrinter &printer, const std::vector<SongPage> &pages, const QString &title);

// Sets printer up to write a PDF file at 600 dots per inch on A4 paper.
void usePdfOutput(QPrinter &printer, const QString &path);

// The name under which a printer is shown in messages.
QString printerDisplayName(const QPrinter &printer);

} // namespace strunova
