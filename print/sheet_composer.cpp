#include "print/sheet_composer.h"

#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"

#include <QPainter>
#include <QScopeGuard>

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

void drawSheetText(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font)
{
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

SheetComposer::SheetComposer(const ResourceLibrary &resources, const TChordBase &base)
    : m_resources(resources), m_base(base), m_headingFont(headingFont()), m_captionFont(captionFont()),
      m_fingersFont(fingersFont()), m_tabFont(tabFont())
{
}

void SheetComposer::ComposeSheet(const ItemList &items, SheetProgress *gauge, bool inPreview)
{
    const quint64 generation = ++m_generation;
    if (gauge)
        gauge->begin(items.count());
    const auto hideGauge = qScopeGuard([gauge] {
        if (gauge)
            gauge->end();
    });

    m_page = QImage(Sheet::Width, Sheet::Height, QImage::Format_RGB32);
    m_page.fill(Qt::white);
    m_cellItems.clear();
    {
        QPainter painter(&m_page);
        drawSheetText(painter, Sheet::HeadingPlace, Sheet::HeadingText, m_headingFont);
    }

    int n = 0;
    for (int row = 0; row < Sheet::Rows; ++row) {
        for (int column = 0; column < Sheet::Columns; ++column) {
            if (n >= items.count())
                continue;
            // Read afresh for every cell: the preview's list may change meanwhile.
            PrintItem item = PrintItem::parse(items.item(n));
            if (!item.gap)
                chacha(static_cast<quint8>(row), static_cast<quint8>(column), item);
            m_cellItems.push_back(std::move(item));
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

    QPainter painter(&m_page);
    drawSheetText(painter, Sheet::ContactPlace, Sheet::ContactText, m_headingFont);
}

void SheetComposer::chacha(quint8 row, quint8 column, const PrintItem &item)
{
    const CellLayout cell = cellLayout(row, column);

    // The base line that decides the cell: the last one with this tablature.
    // Its picture is loaded before anything is drawn, so a missing picture
    // leaves the cell untouched.
    const TChordRecord *record = m_base.lineWithTab(item.lookupKey, TChordBase::Occurrence::Last);
    if (record)
        m_predvar = m_resources.picture(diagramName(*record));

    QPainter painter(&m_page);
    painter.setFont(m_captionFont);
    drawSheetText(painter, cell.captionPlace(painter.fontMetrics().horizontalAdvance(item.name)), item.name,
                  m_captionFont);

    if (record) {
        // The picture's top-left 135 x 130 pixels on white, shrunk by plain
        // pixel picking: the page keeps the diagram's crisp lines.
        QImage source(Sheet::DiagramSource.size(), QImage::Format_RGB32);
        source.fill(Qt::white);
        {
            QPainter sourcePainter(&source);
            sourcePainter.drawImage(QPoint(0, 0), m_predvar, Sheet::DiagramSource);
        }
        painter.drawImage(cell.diagram.topLeft(),
                          source.scaled(cell.diagram.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        drawSheetText(painter, cell.fingersPlace, fingersLineText(record->fingers), m_fingersFont);
    } else {
        // No base line has this tablature: an empty diagram, no fingers.
        painter.fillRect(cell.diagram, Qt::white);
    }
    drawSheetText(painter, cell.tabPlace, tabLineText(item.shownTab), m_tabFont);
}

QString sheetDescription(const std::vector<PrintItem> &cellItems)
{
    if (cellItems.empty())
        return QStringLiteral("На листе нет аккордов.");
    QStringList names;
    for (const PrintItem &item : cellItems)
        names << (item.gap ? QStringLiteral("пробел") : item.name);
    return QStringLiteral("Аккорды на листе по порядку (%1): %2.")
        .arg(cellItems.size())
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace strunova
