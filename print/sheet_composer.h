#pragma once

#include <QFont>
#include <QFontMetrics>

#include <QImage>
#include <QString>
#include "print/print_entry.h"
#include "print/sheet_drawing.h"

#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

namespace strunova {

class PrintListModel;
class ResourceLibrary;
struct CellLayout;

// The progress of a composition, shown by the caller's gauge.
class SheetProgress {
public:
    virtual ~SheetProgress() = default;
    virtual void begin(int maximum) = 0; // position 0, shown
    virtual void setPosition(int position) = 0;
    virtual void end() = 0; // hidden
};

// Draws chord sheets. Each composition starts afresh from white and keeps
// the sheet twice: as the marks it is painted from, which printers paint at
// their own resolution, and as the 800 x 1120 page the preview shows.
class SheetComposer {
public:
    explicit SheetComposer(const ResourceLibrary &resources);

    // Draws the whole page from the entries of list, re-reading their count
    // before every cell (the preview lets the user edit the list meanwhile).
    // Each chord cell is drawn from its entry's own base line. With
    // inPreview the event pump runs after each item. A diagram the bundle
    // has no picture of is painted from its entry's line. The gauge is
    // hidden whichever way the composition ends.
    void ComposeSheet(const PrintListModel &list, SheetProgress *gauge, bool inPreview);

    const QImage &page() const { return m_page; }
    // Whether compositions paint the page as well as the drawing (they do
    // unless told otherwise). A sheet that only goes to a printer or a PDF
    // needs no page: its diagrams are then neither fetched nor painted, and
    // page() stays empty.
    void setPagePainted(bool painted) { m_paintsPage = painted; }

    // The marks the page was painted from, in sheet pixels, for any device.
    const SheetDrawing &drawing() const { return m_drawing; }
    // The entries of the cells on the page, in cell order, gaps included.
    const std::vector<PrintEntry> &cellEntries() const { return m_cellEntries; }

    // What "let the window process its pending events" means to the caller.
    void setEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }

    static QFont headingFont();
    static QFont songNameFont();
    static QFont captionFont();
    static QFont fingersFont();
    static QFont tabFont();
    static QFont instrumentNameFont();
    static QFont instrumentAliasFont();

private:
    // Paints the diagrams of the list's cells that the bundle lacks, on a
    // few threads, into the session's cache.
    void paintMissingDiagrams(const PrintListModel &list) const;
    // Draws one cell: caption, diagram, fingers line, tablature line.
    void chacha(quint8 row, quint8 column, const PrintEntry &entry);
    // The same for a chord on another instrument than the standard guitar.
    void chachaOnInstrument(const CellLayout &cell, const PrintEntry &entry);
    // Paints mark on the page, when there is one, and keeps it in the drawing.
    void place(SheetMark mark);
    void placeText(const QPoint &topLeft, const QString &text, const QFont &font);
    // The song's name and the instrument's at the right end of the heading
    // line, on its baseline; either may be empty.
    void placeSongName(const QString &name, const QString &instrument);
    QFontMetrics sheetMetrics(const QFont &font) const;

    const ResourceLibrary &m_resources;
    const QFont m_headingFont;
    const QFont m_songNameFont;
    const QFont m_captionFont;
    const QFont m_fingersFont;
    const QFont m_tabFont;
    const QFont m_instrumentNameFont;
    const QFont m_instrumentAliasFont;
    // Whether the entries are fingered on more than one instrument: the
    // cells of the others than the standard guitar then name theirs.
    bool m_instrumentsMixed = false;
    QImage m_page;
    bool m_paintsPage = true;
    // Texts are measured on a picture of the page's kind.
    QImage m_metricsDevice{1, 1, QImage::Format_RGB32};
    SheetDrawing m_drawing;
    std::vector<PrintEntry> m_cellEntries;
    QImage m_predvar;
    std::function<void()> m_eventPump;
    // A composition started while another one pumps events supersedes it.
    quint64 m_generation = 0;
};

// What a sheet of these entries names on its heading line: the song all
// entries taken from a song share, "Дорога домой — каподастр на 2-м ладу"
// or only its title without a capo; empty when the entries come from no
// song or from more than one.
QString sheetSongName(const std::vector<PrintEntry> &entries);

// What a sheet of these entries names at the right end of its heading line:
// the instrument every chord is fingered on when that is one other than the
// standard guitar ("Укулеле"); empty otherwise.
QString sheetInstrumentName(const std::vector<PrintEntry> &entries);
// Whether the chords are fingered on more than one instrument.
bool sheetInstrumentsMixed(const std::vector<PrintEntry> &entries);

// What the page says to assistive technology: its chords by name, in cell
// order, a gap as "пробел": "Аккорды на листе по порядку (3): Am, пробел, C."
QString sheetDescription(const std::vector<PrintEntry> &cellEntries);

// Draws text with the top-left corner of its character cell at topLeft, in
// black on an opaque white box as wide as the text and as high as the font.
void drawSheetText(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font);

} // namespace strunova
