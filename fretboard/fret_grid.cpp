#include "fretboard/fret_grid.h"

#include "fretboard/glow_label.h"
#include "chords/note_names.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>

namespace strunova {

namespace {

const QString BoardName = QStringLiteral("noteGrid");
const QString AllNotesDescription = QCoreApplication::translate("TFretGrid", "Все ноты грифа");

// The board is as large as the window's client area so that the cells keep
// their places in its coordinates. Assistive technology is told the part
// the shown cells cover, so that pointing at another control never lands
// on the board.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(QWidget *board) : QAccessibleWidget(board, QAccessible::Grouping) {}

    QRect rect() const override
    {
        QRect covered;
        for (QObject *child : widget()->children()) {
            auto *cell = qobject_cast<QWidget *>(child);
            if (cell && !cell->isHidden())
                covered |= cell->geometry();
        }
        if (covered.isEmpty())
            return {};
        return {widget()->mapToGlobal(covered.topLeft()), covered.size()};
    }
};

QAccessibleInterface *boardAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType() && object->objectName() == BoardName)
        return new BoardAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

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
    static const bool boardFactoryInstalled = [] {
        QAccessible::installFactory(boardAccessible);
        return true;
    }();
    Q_UNUSED(boardFactoryInstalled);
    m_board = new QWidget(parent);
    m_board->setObjectName(BoardName);
    m_board->setGeometry(parent->rect());
    m_board->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_board->setAccessibleName(QCoreApplication::translate("TFretGrid", "Гриф"));
    SetStrings(standardGuitar());
    PlaceCells(BoardOrientation::Normal);
    m_board->show();
}

void TFretGrid::createCells(int strings)
{
    // Every cell is made anew, string by string, so that the cells of a
    // count lie and paint in the same order however the grid came to it.
    for (GlowLabel *label : m_cells)
        delete label;
    m_cells.assign(static_cast<size_t>(strings * FretCount), nullptr);
    m_strings = strings;
    const QFont font = cellFont();
    // Centre the capitals on the string line, whatever face the font matcher
    // chose; the label's corner stays where the grid puts it.
    const QFontMetrics metrics(font);
    const int topMargin = std::max(0, StringLineBelowRowTop - (metrics.ascent() - metrics.capHeight() / 2));
    for (int string = 1; string <= strings; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            auto *label = new GlowLabel(m_board);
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
}

void TFretGrid::SetStrings(const Instrument &instrument)
{
    if (!m_board)
        return;
    const int strings = std::clamp(instrument.stringCount(), MinStrings, MaxStrings);
    if (strings != m_strings)
        createCells(strings);
    m_fingers.assign(m_cells.size(), -1);
    // The table and the tuning reader give 4 to 7 strings; rows beyond an
    // instrument's own strings would have no note to name.
    for (int string = 1; string <= std::min(strings, instrument.stringCount()); ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            const auto name = *noteName(Spelling::Sharps, 0, cellNote(instrument, string, fret));
            SetCellText(string, fret, QString::fromLatin1(name.data(), qsizetype(name.size())));
        }
    }
    ShowAllCells(RedWord);
}

QString TFretGrid::cellDescription(int string, int fret, const QString &note, int finger)
{
    QString text = fret == 0 ? QCoreApplication::translate("TFretGrid", "струна %1, открытая, %2").arg(string).arg(note)
                             : QCoreApplication::translate("TFretGrid", "струна %1, лад %2, %3").arg(string).arg(fret).arg(note);
    if (finger > 0)
        text += QCoreApplication::translate("TFretGrid", ", палец %1").arg(finger);
    return text;
}

void TFretGrid::nameCell(int index)
{
    const int string = index / FretCount + 1;
    const int fret = index % FretCount;
    GlowLabel *label = m_cells[static_cast<size_t>(index)];
    label->setAccessibleName(cellDescription(string, fret, label->text(), m_fingers[static_cast<size_t>(index)]));
}

void TFretGrid::setShownChord(const QString &description)
{
    if (m_board)
        m_board->setAccessibleDescription(description);
}

GlowLabel *TFretGrid::cell(int string, int fret) const
{
    if (string < 1 || string > m_strings || fret < 0 || fret >= FretCount)
        return nullptr;
    return m_cells[static_cast<size_t>(CellIndex(string, fret))];
}

void TFretGrid::HideAllCells()
{
    if (!isBuilt())
        return;
    for (GlowLabel *label : m_cells)
        label->hide();
    for (int index = 0; index < int(m_cells.size()); ++index) {
        if (m_fingers[static_cast<size_t>(index)] >= 0) {
            m_fingers[static_cast<size_t>(index)] = -1;
            nameCell(index);
        }
    }
}

void TFretGrid::ShowCell(int string, int fret, quint32 colourWord)
{
    ShowCell(string, fret, colourWord, -1);
}

void TFretGrid::ShowCell(int string, int fret, quint32 colourWord, int finger)
{
    GlowLabel *label = cell(string, fret);
    if (!label)
        return;
    label->setGlowColour(colourFromWord(colourWord));
    const int index = CellIndex(string, fret);
    m_fingers[static_cast<size_t>(index)] = finger;
    nameCell(index);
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
    // Every note in one colour: no fingering is marked any more.
    std::fill(m_fingers.begin(), m_fingers.end(), -1);
    for (int index = 0; index < int(m_cells.size()); ++index)
        nameCell(index);
    setShownChord(AllNotesDescription);
}

void TFretGrid::SetCellText(int string, int fret, const QString &text)
{
    GlowLabel *label = cell(string, fret);
    if (!label)
        return;
    label->setText(text);
    nameCell(CellIndex(string, fret));
}

void TFretGrid::PlaceCells(BoardOrientation orientation)
{
    if (!isBuilt())
        return;
    for (int string = 1; string <= m_strings; ++string) {
        for (int fret = 0; fret < FretCount; ++fret)
            cell(string, fret)->move(FretColumnLeft[static_cast<size_t>(fret)], rowTop(m_strings, orientation, string));
    }
}

} // namespace strunova
