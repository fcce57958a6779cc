/*
 * Computes where each of the sheet's 132 cells and their parts lie on the page, and writes a
 * chord's fingers and frets as the spaced lines printed under its diagram.
 */
#include "print/sheet_layout.h"


#include <QStringList>

namespace strunova {

QPoint CellLayout::captionPlace(int captionWidth) const
{
    // Integer division truncates towards zero, as the centring must: a caption
    // 61 pixels wide starts 3 pixels left of x0 + 32, not 4.
    return {origin.x() + 32 + (54 - captionWidth) / 2, origin.y() + 51};
}

CellLayout cellLayout(int row, int column)
{
    CellLayout cell;
    cell.row = row;
    cell.column = column;
    cell.origin = {Sheet::ColumnPitch * column, Sheet::RowPitch * row};
    const int x0 = cell.origin.x();
    const int y0 = cell.origin.y();
    cell.diagram = QRect(x0 + 25, y0 + 63, Sheet::DiagramSize, Sheet::DiagramSize);
    cell.fingersPlace = {x0 + 33, y0 + 117};
    cell.tabPlace = {x0 + 31, y0 + 127};
    cell.aliasPlace = {x0 + 14, y0 + 116};
    return cell;
}

CellLayout cellLayout(int k)
{
    // Cells run row by row: cell 23 is row 2, column 1, with origin (69, 174).
    return cellLayout(k / Sheet::Columns, k % Sheet::Columns);
}

QString fingersLineText(const QString &fingers)
{
    QString line;
    // The fingers are read from the last character, so 0123 gives 3, 2 and 1, each followed by a
    // blank, then three blanks.
    for (qsizetype i = fingers.size() - 1; i >= 0; --i) {
        const QChar finger = fingers.at(i);
        if (finger == u'0')
            line += QStringLiteral("   ");
        else
            line += finger + QStringLiteral(" ");
    }
    return line;
}

QString tabLineText(const Fingering &shape)
{
    QString line;
    for (int string = shape.stringCount(); string >= 1; --string) {
        const int fret = shape.fret(string);
        const QString token = fret == Fingering::Muted ? QStringLiteral("X") : QString::number(fret);
        // A fret of 10 is written as 10 with no blanks, so such a line is wider than three
        // characters a string.
        line += token.size() == 1 ? u' ' + token + u' ' : token;
    }
    return line;
}

} // namespace strunova
