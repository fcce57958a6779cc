#pragma once

#include "window_fixture.h" // ensureApplication

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QTemporaryDir;

namespace strunova {
class TChordBase;
}

namespace strunova::testing {

// Packs pictures (name -> picture) into a resource bundle file in dir the
// way the build packs res.rcc. Returns the bundle's path.
QString makeResourceBundle(const QTemporaryDir &dir, const QMap<QString, QImage> &pictures);

// A 150 x 140 diagram picture: the top-left 135 x 130 pixels in four
// coloured quarters, everything outside it magenta, which must never reach
// the page.
QImage quarteredDiagram(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight);
inline const QColor OutsideColour(255, 0, 255);

// Pictures for every line of base: the Am line's diagram (D9DmD9D3D1) in
// quarters of the four colours below, every other line one colour of its own.
inline const QColor Red(220, 0, 0), Green(0, 160, 0), Blue(0, 0, 230), Yellow(240, 220, 0);
QMap<QString, QImage> basePictures(const TChordBase &base);

// Pictures for every line of base as the build draws them.
QMap<QString, QImage> drawnBasePictures(const TChordBase &base);

// A list over small_base.zarnik that reaches every kind of cell: chords in
// the nut and higher up the neck, a barre, a two-digit fret, a gap, a
// tablature that no line has, a caption wider than its cell, and the last
// cell of the sheet.
QStringList knownSheetList();

// The dots that the nut of a chord diagram drawn into diagramBox (page
// pixels) fills when printed at six dots per page pixel, counted from the
// printable corner, two dots inside the nut's edges.
QRect printedNutDots(const QRect &diagramBox);

// The share of the ink pixels of one picture (pixels darker than paper: any
// line, dot or letter) that have ink of the other within reach pixels.
double inkFoundNearby(const QImage &from, const QImage &in, int reach);

// The distinct colours inside rect of image.
QList<QRgb> coloursIn(const QImage &image, const QRect &rect);
// Whether every pixel of rect is white.
bool allWhite(const QImage &image, const QRect &rect);

// A well-formed base line: the fret mask is all zeros, which the sheet never reads.
QString baseLine(int root, const QString &kind, int bass, const QString &tab, int count, int number,
                 const QString &fingers);

// Renders part of a PDF page at dpi with pdftoppm and returns the picture:
// the device rectangle region of the first page.
QImage renderPdfRegion(const QString &pdf, int dpi, const QRect &region);

// What a command-line tool (poppler's pdftotext, pdffonts, …) prints, UTF-8;
// a tool that fails is a test failure and gives an empty text.
QString toolOutput(const QString &program, const QStringList &arguments);

// One word of a PDF page as poppler finds it, in points from the page's
// top-left corner.
struct PdfWord {
    int page = 0; // from 1
    QRectF box;
    QString text;
};
// Every word of a PDF, read with pdftotext -bbox.
std::vector<PdfWord> pdfWords(const QString &pdf);

} // namespace strunova::testing
