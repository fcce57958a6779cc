#include "print/sheet_composer.h"

#include "app/resource_library.h"
#include "diagram/chord_diagram.h"
#include "diagram/diagram_picture.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"

#include <QPainter>
#include <QScopeGuard>

#include <algorithm>

namespace strunova {

namespace {

// The sheet's typefaces, each followed by a free font of the same kind
// for systems that lack it.
QFont sheetFont(const QStringList &families, int points)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(Sheet::pointsToPixels(points));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

const QStringList &sansFamilies()
{
    static const QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

} // namespace

QFont SheetComposer::headingFont()
{
    static const QStringList families{QStringLiteral("Monotype Corsiva"), QStringLiteral("Z003"),
                                      QStringLiteral("URW Chancery L")};
    return sheetFont(families, Sheet::HeadingPoints);
}

QFont SheetComposer::songNameFont()
{
    return sheetFont(sansFamilies(), Sheet::SongNamePoints);
}

QFont SheetComposer::captionFont()
{
    return sheetFont(sansFamilies(), Sheet::CaptionPoints);
}

QFont SheetComposer::fingersFont()
{
    return sheetFont(sansFamilies(), Sheet::FingersPoints);
}

QFont SheetComposer::tabFont()
{
    return sheetFont(sansFamilies(), Sheet::TabPoints);
}

QFont SheetComposer::instrumentNameFont()
{
    return sheetFont(sansFamilies(), Sheet::InstrumentNamePoints);
}

QFont SheetComposer::instrumentAliasFont()
{
    return sheetFont(sansFamilies(), Sheet::InstrumentAliasPoints);
}

void drawSheetText(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font)
{
    painter.setFont(font);
    paintSheetMark(painter, sheetText(topLeft, text, font, painter.fontMetrics()), DiagramArt::Pictures);
}

SheetComposer::SheetComposer(const ResourceLibrary &resources)
    : m_resources(resources), m_headingFont(headingFont()), m_songNameFont(songNameFont()),
      m_captionFont(captionFont()),
      m_fingersFont(fingersFont()), m_tabFont(tabFont()), m_instrumentNameFont(instrumentNameFont()),
      m_instrumentAliasFont(instrumentAliasFont())
{
}

void SheetComposer::place(SheetMark mark)
{
    if (m_paintsPage) {
        QPainter painter(&m_page);
        paintSheetMark(painter, mark, DiagramArt::Pictures);
    }
    m_drawing.append(std::move(mark));
}

QFontMetrics SheetComposer::sheetMetrics(const QFont &font) const
{
    // Measured on a picture like the page, with or without the page: a
    // printer paints the very boxes and baselines the preview shows.
    return QFontMetrics(font, &m_metricsDevice);
}

void SheetComposer::placeText(const QPoint &topLeft, const QString &text, const QFont &font)
{
    place(sheetText(topLeft, text, font, sheetMetrics(font)));
}

void SheetComposer::ComposeSheet(const PrintListModel &list, SheetProgress *gauge, bool inPreview)
{
    const quint64 generation = ++m_generation;
    if (gauge)
        gauge->begin(list.count());
    const auto hideGauge = qScopeGuard([gauge] {
        if (gauge)
            gauge->end();
    });

    if (m_paintsPage) {
        m_page = QImage(Sheet::Width, Sheet::Height, QImage::Format_RGB32);
        m_page.fill(Qt::white);
    } else {
        m_page = QImage();
    }
    m_drawing.clear();
    m_cellEntries.clear();
    if (m_paintsPage)
        paintMissingDiagrams(list);
    placeText(Sheet::HeadingPlace, Sheet::HeadingText, m_headingFont);
    placeSongName(sheetSongName(list.entries()), sheetInstrumentName(list.entries()));
    m_instrumentsMixed = sheetInstrumentsMixed(list.entries());

    int n = 0;
    for (int row = 0; row < Sheet::Rows; ++row) {
        for (int column = 0; column < Sheet::Columns; ++column) {
            if (n >= list.count())
                continue;
            // Read afresh for every cell: the preview's list may change meanwhile.
            PrintEntry entry = list.entry(n);
            if (!entry.gap)
                chacha(static_cast<quint8>(row), static_cast<quint8>(column), entry);
            m_cellEntries.push_back(std::move(entry));
            ++n;
            if (gauge)
                gauge->setPosition(n);
            if (inPreview && m_eventPump) {
                m_eventPump();
                // A composition started from the pumped events has drawn its
                // own page; this one has nothing left to add.
                if (generation != m_generation)
                    return;
            }
        }
    }

    placeText(Sheet::ContactPlace, Sheet::ContactText, m_headingFont);
}

void SheetComposer::paintMissingDiagrams(const PrintListModel &list) const
{
    // The page's diagrams the bundle has no picture of, painted together
    // before the cells are drawn: a first page of generated or painted
    // chords then takes about as long as one of bundled pictures.
    std::vector<TChordRecord> records;
    const int cells = std::min(list.count(), Sheet::Rows * Sheet::Columns);
    for (int n = 0; n < cells; ++n) {
        const PrintEntry entry = list.entry(n);
        if (!entry.gap && entry.line && !m_resources.contains(diagramName(*entry.line)))
            records.push_back(*entry.line);
    }
    pictures::DiagramCache::session().paintAll(records);
}

void SheetComposer::placeSongName(const QString &name, const QString &instrument)
{
    const QFontMetrics heading = sheetMetrics(m_headingFont);
    int right = Sheet::SongNameRight;
    // The instrument at the very end, whole; the song's name before it.
    if (!instrument.isEmpty()) {
        const QFontMetrics metrics = sheetMetrics(m_instrumentNameFont);
        const int left = right - metrics.horizontalAdvance(instrument);
        const int top = Sheet::HeadingPlace.y() + heading.ascent() - metrics.ascent();
        placeText({left, top}, instrument, m_instrumentNameFont);
        right = left - Sheet::InstrumentNameGap;
    }
    if (name.isEmpty())
        return;
    const QFontMetrics metrics = sheetMetrics(m_songNameFont);
    // Between the heading's end and the right margin; a longer name is cut short.
    const int left = Sheet::HeadingPlace.x() + heading.horizontalAdvance(Sheet::HeadingText) + Sheet::SongNameGap;
    const QString shown = metrics.elidedText(name, Qt::ElideRight, right - left);
    if (shown.isEmpty())
        return;
    const int top = Sheet::HeadingPlace.y() + heading.ascent() - metrics.ascent();
    placeText({right - metrics.horizontalAdvance(shown), top}, shown, m_songNameFont);
}

void SheetComposer::chacha(quint8 row, quint8 column, const PrintEntry &entry)
{
    const CellLayout cell = cellLayout(row, column);
    if (!entry.onStandardGuitar()) {
        chachaOnInstrument(cell, entry);
        return;
    }

    // The entry's own base line decides the cell. A picture of the
    // diagram's name in the bundle is used as it is; a diagram the bundle
    // lacks (a generated chord) is painted from the line, with the pixels
    // the build gives the bundle's pictures. Without the page nothing is
    // looked up: printers draw the diagram from its base line.
    const TChordRecord *record = entry.line ? &*entry.line : nullptr;
    if (record && m_paintsPage)
        m_predvar = pictures::chordPicture(m_resources, *record);

    placeText(cell.captionPlace(sheetMetrics(m_captionFont).horizontalAdvance(entry.caption)), entry.caption,
              m_captionFont);
    if (record) {
        place(sheetDiagram(cell.diagram, m_predvar, *record));
        placeText(cell.fingersPlace, fingersLineText(record->fingers), m_fingersFont);
    } else {
        // No base line has this tablature: an empty diagram, no fingers.
        place(sheetBlank(cell.diagram));
    }
    // A list file's text that is no tablature is printed as it stands.
    placeText(cell.tabPlace, entry.shape ? tabLineText(*entry.shape) : entry.shownTab, m_tabFont);
}

void SheetComposer::chachaOnInstrument(const CellLayout &cell, const PrintEntry &entry)
{
    // A chord on another instrument is painted from its own fingering:
    // no base line and no bundled picture holds it.
    placeText(cell.captionPlace(sheetMetrics(m_captionFont).horizontalAdvance(entry.caption)), entry.caption,
              m_captionFont);
    if (entry.shape) {
        const QImage picture =
            m_paintsPage ? pictures::DiagramCache::session().picture(entry.instrument, *entry.shape) : QImage();
        place(sheetDiagram(cell.diagram, picture, entry.instrument, *entry.shape));
        // The lines under the diagram start where its box does.
        const int boxShift = (pictures::diagramGeometry(entry.instrument.stringCount()).leftX -
                              pictures::diagramGeometry().leftX) * Sheet::DiagramSize / Sheet::DiagramSource.width();
        const QPoint shift(boxShift, 0);
        placeText(cell.fingersPlace + shift, fingersLineText(entry.shape->fingerDigits()), m_fingersFont);
        placeText(cell.tabPlace + shift, tabLineText(*entry.shape), m_tabFont);
    } else {
        place(sheetBlank(cell.diagram));
        placeText(cell.tabPlace, entry.shownTab, m_tabFont);
    }
    if (m_instrumentsMixed) {
        const QString alias = entry.instrument.alias.isEmpty() ? entry.instrument.name : entry.instrument.alias;
        const QFontMetrics metrics = sheetMetrics(m_instrumentAliasFont);
        const QString shown = metrics.elidedText(alias, Qt::ElideRight, Sheet::DiagramSize);
        place(sheetUprightText(cell.aliasPlace, shown, m_instrumentAliasFont, metrics));
    }
}

QString sheetInstrumentName(const std::vector<PrintEntry> &entries)
{
    const PrintEntry *first = nullptr;
    for (const PrintEntry &entry : entries) {
        if (entry.gap)
            continue;
        if (first && !(entry.instrument == first->instrument))
            return QString();
        first = &entry;
    }
    return first && !first->onStandardGuitar() ? first->instrument.name : QString();
}

bool sheetInstrumentsMixed(const std::vector<PrintEntry> &entries)
{
    const PrintEntry *first = nullptr;
    for (const PrintEntry &entry : entries) {
        if (entry.gap)
            continue;
        if (first && !(entry.instrument == first->instrument))
            return true;
        first = &entry;
    }
    return false;
}

QString sheetSongName(const std::vector<PrintEntry> &entries)
{
    const PrintEntry *song = nullptr;
    for (const PrintEntry &entry : entries) {
        if (entry.gap || entry.songTitle.isEmpty())
            continue;
        if (song && (entry.songTitle != song->songTitle || entry.songCapo != song->songCapo))
            return QString();
        song = &entry;
    }
    if (!song)
        return QString();
    if (song->songCapo == 0)
        return song->songTitle;
    return QStringLiteral("%1 — каподастр на %2-м ладу").arg(song->songTitle).arg(song->songCapo);
}

QString sheetDescription(const std::vector<PrintEntry> &cellEntries)
{
    if (cellEntries.empty())
        return QStringLiteral("На листе нет аккордов.");
    QStringList names;
    for (const PrintEntry &entry : cellEntries)
        names << (entry.gap ? QStringLiteral("пробел") : entry.caption);
    return QStringLiteral("Аккорды на листе по порядку (%1): %2.")
        .arg(cellEntries.size())
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace strunova
