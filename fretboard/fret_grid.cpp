#include "fretboard/fret_grid.h"

#include "fretboard/glow_label.h"
#include "fretboard/note_names.h"

#include <QFontMetrics>
#include <algorithm>

namespace strunova {

QColor colourFromWord(quint32 word)
{
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

quint32 wordFromColour(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

QFont TFretGrid::cellFont()
{
    QFont font;
    // The first family is the one asked for; the others are free faces the
    // font matcher falls back to, in order.
    font.setFamilies({QStringLiteral("mistral"), QStringLiteral("Kaushan Script"), QStringLiteral("Dancing Script"), QStringLiteral("Z003"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSize(13);
    font.setBold(true);
    return font;
}

// How far below a cell's top corner its string's line runs on the board picture.
constexpr int StringLineBelowRowTop = 34;

void TFretGrid::BuildGrid(QWidget *parent)
{
    if (isBuilt())
        return;
    const QFont font = cellFont();
    // Centre the capitals on the string line, whatever face the font matcher
    // chose; the label's corner stays where the grid puts it.
    const QFontMetrics metrics(font);
    const int topMargin = std::max(0, StringLineBelowRowTop - (metrics.ascent() - metrics.capHeight() / 2));
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            auto *label = new GlowLabel(parent);
            label->setObjectName(QStringLiteral("cell%1_%2").arg(string).arg(fret));
            label->setGlowColour(colourFromWord(RedWord));
            label->setFont(font);
            label->setTopMargin(topMargin);
            // The cells lie over the strings; the pointer must reach the
            // board and the strips beneath them.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_cells[static_cast<size_t>(CellIndex(string, fret))] = label;
        }
    }
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            const auto name = *noteName(Spelling::Sharps, 0, CellNote(string, fret));
            SetCellText(string, fret, QString::fromLatin1(name.data(), qsizetype(name.size())));
        }
    }
    PlaceCells(BoardOrientation::Normal);
    for (GlowLabel *label : m_cells)
        label->show();
}

GlowLabel *TFretGrid::cell(int string, int fret) const
{
    return m_cells[static_cast<size_t>(CellIndex(string, fret))];
}

void TFretGrid::HideAllCells()
{
    if (!isBuilt())
        return;
    for (GlowLabel *label : m_cells)
        label->hide();
}

void TFretGrid::ShowCell(int string, int fret, quint32 colourWord)
{
    if (!isBuilt())
        return;
    GlowLabel *label = cell(string, fret);
    label->setGlowColour(colourFromWord(colourWord));
    label->show();
}

void TFretGrid::ShowAllCells(quint32 colourWord)
{
    if (!isBuilt())
        return;
    const QColor colour = colourFromWord(colourWord);
    for (GlowLabel *label : m_cells) {
        label->show();
        label->setGlowColour(colour);
    }
}

void TFretGrid::SetCellText(int string, int fret, const QString &text)
{
    if (!isBuilt())
        return;
    cell(string, fret)->setText(text);
}

void TFretGrid::PlaceCells(BoardOrientation orientation)
{
    if (!isBuilt())
        return;
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret)
            cell(string, fret)->move(FretColumnLeft[static_cast<size_t>(fret)], StringRowTop(orientation, string));
    }
}

} // namespace strunova
