// The eight help pictures on the variant buttons at start: a short guide,
// one step per picture, each with a big step number, a small drawing of the
// control it is about and two or three lines of text.
#include "tools/resgen/pictures.h"
#include "tools/resgen/paint_kit.h"

#include "chords/variant_help.h"

#include <QLinearGradient>

namespace strunova::pictures {

namespace {

// The size of each hint picture. All the layout coordinates below assume it.
constexpr int Width = 135;
constexpr int Height = 130;
const QRectF Scene(40, 7, 89, 60); // the drawing, right of the step number
// The area for the step text, below the separator line drawn at y 69.5.
const QRectF TextBox(5, 70, 125, 56);

// Raised frames, used for buttons and key caps, fade from white to a deeper blue. Flat ones, used
// for combos, fields and lists, stay nearly white.
void drawControlFrame(QPainter &painter, const QRectF &box, bool raised)
{
    QLinearGradient face(0, box.top(), 0, box.bottom());
    face.setColorAt(0.0, raised ? QColor(255, 255, 255) : QColor(250, 252, 255));
    face.setColorAt(1.0, raised ? QColor(206, 224, 242) : QColor(236, 243, 250));
    painter.setPen(QPen(kit::Steel, 1.0));
    painter.setBrush(face);
    painter.drawRoundedRect(box, 3, 3);
}

void drawCombo(QPainter &painter, const QRectF &box, const QString &text)
{
    drawControlFrame(painter, box, false);
    painter.setPen(kit::Ink);
    painter.setFont(kit::font(kit::Sans, 13, QFont::Bold));
    // The text stops 12 units short of the right edge, leaving room for the drop-down arrow
    // centred 7 units in from that edge.
    painter.drawText(box.adjusted(4, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    const qreal x = box.right() - 7;
    const qreal y = box.center().y();
    QPainterPath arrow;
    arrow.moveTo(x - 3, y - 1.5);
    arrow.lineTo(x + 3, y - 1.5);
    arrow.lineTo(x, y + 2);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::Steel);
    painter.drawPath(arrow);
}

void drawButton(QPainter &painter, const QRectF &box, const QString &text, int pixelSize = 13)
{
    drawControlFrame(painter, box, true);
    painter.setPen(kit::Ink);
    painter.setFont(kit::font(kit::Sans, pixelSize, QFont::Bold));
    painter.drawText(box, Qt::AlignCenter, text);
}

// The mouse pointer with its tip at a point.
void drawPointer(QPainter &painter, QPointF tip)
{
    // The path starts at the tip and extends down and to the right, at most 11 units across and
    // 17.5 down. Callers therefore place the tip exactly where the click lands.
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 15));
    arrow.lineTo(tip + QPointF(3.8, 11.5));
    arrow.lineTo(tip + QPointF(6.5, 17.5));
    arrow.lineTo(tip + QPointF(9, 16.3));
    arrow.lineTo(tip + QPointF(6.3, 10.5));
    arrow.lineTo(tip + QPointF(11, 10.5));
    arrow.closeSubpath();
    painter.setPen(QPen(kit::Ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
}

void drawDot(QPainter &painter, QPointF centre, qreal radius, int finger)
{
    // The outline is a darker shade of the finger colour. The digit's pixel size follows the
    // radius, so radius 6 gives size 8.
    const QColor fill = fingerColour(finger);
    painter.setPen(QPen(fill.darker(140), 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(kit::font(kit::SansBold, int(radius * 1.4), QFont::Bold));
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     finger == 0 ? QStringLiteral("0") : QString::number(finger));
}

// A chord box in miniature, for the variant and sheet drawings.
void drawTinyDiagram(QPainter &painter, const QRectF &box, int variant)
{
    painter.fillRect(box, Qt::white);
    painter.setPen(QPen(kit::Ink, 0.8));
    // Six string lines split the width into 5 gaps, and five fret lines split the height into 4
    // rows.
    const qreal dx = box.width() / 5.0;
    const qreal dy = box.height() / 4.0;
    for (int i = 0; i < 6; ++i)
        painter.drawLine(QPointF(box.left() + i * dx, box.top()), QPointF(box.left() + i * dx, box.bottom()));
    for (int i = 0; i < 5; ++i)
        painter.drawLine(QPointF(box.left(), box.top() + i * dy), QPointF(box.right(), box.top() + i * dy));
    painter.setPen(Qt::NoPen);
    // The string columns depend on variant so that each button looks different: variant 0 gives
    // strings 1, 2, 3 and variant 1 gives 2, 3, 4. Finger f sits in fret row f, centred half a row
    // above that row's lower line.
    const int strings[3] = {1 + variant % 3, 2 + variant % 2, 3 + variant % 3};
    for (int finger = 1; finger <= 3; ++finger) {
        painter.setBrush(fingerColour(finger));
        painter.drawEllipse(QPointF(box.left() + strings[finger - 1] * dx, box.top() + (finger - 0.5) * dy),
                            dx * 0.42, dx * 0.42);
    }
}

void sceneChooseChord(QPainter &painter)
{
    // Three combos side by side, each labelled underneath, whose choices combine into the chord
    // name shown below them.
    drawCombo(painter, QRectF(42, 14, 27, 19), QStringLiteral("A"));
    drawCombo(painter, QRectF(72, 14, 27, 19), QStringLiteral("m"));
    drawCombo(painter, QRectF(102, 14, 27, 19), QStringLiteral("E"));
    painter.setFont(kit::font(kit::Sans, 11));
    painter.setPen(kit::MutedInk);
    painter.drawText(QRectF(40, 36, 32, 14), Qt::AlignCenter, QStringLiteral("тон"));
    painter.drawText(QRectF(70, 36, 32, 14), Qt::AlignCenter, QStringLiteral("вид"));
    painter.drawText(QRectF(100, 36, 32, 14), Qt::AlignCenter, QStringLiteral("бас"));
    painter.setFont(kit::font(kit::Sans, 15, QFont::Bold));
    painter.setPen(kit::Navy);
    painter.drawText(QRectF(40, 50, 90, 18), Qt::AlignCenter, QStringLiteral("Am/E"));
}

void sceneFind(QPainter &painter)
{
    drawButton(painter, QRectF(48, 18, 70, 26), QStringLiteral("Найти"), 15);
    drawPointer(painter, QPointF(100, 34));
    // A few notes fly out: the chord sounds.
    painter.setPen(QPen(kit::Steel, 1.4));
    painter.setBrush(kit::Steel);
    painter.drawEllipse(QPointF(58, 56), 3.2, 2.4);
    painter.drawLine(QPointF(61, 56), QPointF(61, 46));
    painter.drawEllipse(QPointF(72, 60), 3.2, 2.4);
    painter.drawLine(QPointF(75, 60), QPointF(75, 50));
    painter.drawLine(QPointF(61, 46), QPointF(75, 50));
}

void sceneVariants(QPainter &painter)
{
    for (int i = 0; i < 4; ++i) {
        // Four buttons in a 2 by 2 grid, 43 units apart across and 30 apart down. i % 2 picks the
        // column and i / 2 picks the row.
        const QRectF button(44 + (i % 2) * 43, 9 + (i / 2) * 30, 38, 27);
        drawControlFrame(painter, button, true);
        drawTinyDiagram(painter, button.adjusted(8, 5, -8, -5), i);
    }
    drawPointer(painter, QPointF(112, 45));
}

void sceneFingers(QPainter &painter)
{
    // A bit of neck with the Am fingering lit in finger colours.
    const QRectF neck(42, 10, 87, 44);
    painter.fillRect(neck, QColor(234, 216, 180));
    painter.fillRect(QRectF(neck.left() + 10, neck.top(), 4, neck.height()), QColor(248, 244, 232));
    painter.setPen(QPen(QColor(150, 154, 162), 1.5));
    for (int fret = 1; fret <= 3; ++fret) {
        // The nut covers x 10 to 14 inside the neck, and fret wires follow every 24 units from
        // there, at 38, 62 and 86.
        const qreal x = neck.left() + 14 + fret * 24;
        painter.drawLine(QPointF(x, neck.top()), QPointF(x, neck.bottom()));
    }
    painter.setPen(QPen(QColor(120, 126, 136), 1.0));
    for (int string = 0; string < 6; ++string) {
        const qreal y = neck.top() + 4 + string * 7.2;
        painter.drawLine(QPointF(neck.left(), y), QPointF(neck.right(), y));
    }
    // x is measured from the neck's left edge. 5 lies before the nut, which is an open string with
    // finger 0. 26 falls between the nut and the first fret, and 50 between the first and second
    // frets.
    const struct { qreal x; int string; int finger; } lit[] = {
        {5, 0, 0}, {26, 1, 1}, {50, 2, 3}, {50, 3, 2}, {5, 4, 0}};
    painter.setPen(Qt::NoPen);
    for (const auto &note : lit) {
        painter.setBrush(fingerColour(note.finger));
        painter.drawEllipse(QPointF(neck.left() + note.x, neck.top() + 4 + note.string * 7.2), 3.4, 3.4);
    }
    // The key: one dot per finger.
    for (int finger = 1; finger <= 4; ++finger)
        drawDot(painter, QPointF(50 + (finger - 1) * 19, 62), 6, finger);
}

void scenePluck(QPainter &painter)
{
    const QRectF neck(42, 8, 87, 34);
    painter.fillRect(neck, QColor(234, 216, 180));
    for (int string = 0; string < 6; ++string) {
        // String 2 is the plucked one and is drawn blue and thicker. The other strings thicken
        // slightly toward string 5.
        const qreal y = neck.top() + 3 + string * 5.6;
        const bool plucked = string == 2;
        painter.setPen(QPen(plucked ? QColor(0, 120, 255) : QColor(120, 126, 136), plucked ? 2.2 : 1.0 + string * 0.2));
        painter.drawLine(QPointF(neck.left(), y), QPointF(neck.right(), y));
    }
    drawPointer(painter, QPointF(96, 20));
    painter.setFont(kit::font(kit::Sans, 11, QFont::Bold));
    for (int key = 1; key <= 6; ++key) {
        // Six numbered caps 14.6 units apart fit the scene's width, with the last one ending at x
        // 127.5.
        const QRectF cap(42 + (key - 1) * 14.6, 48, 12.5, 14);
        drawControlFrame(painter, cap, true);
        painter.setPen(kit::Ink);
        painter.drawText(cap, Qt::AlignCenter, QString::number(key));
    }
}

void sceneTablature(QPainter &painter)
{
    painter.setFont(kit::font(kit::Sans, 11));
    painter.setPen(kit::MutedInk);
    painter.drawText(QRectF(40, 8, 89, 14), Qt::AlignCenter, QStringLiteral("струны 6 → 1"));
    const QRectF field(42, 24, 86, 22);
    drawControlFrame(painter, field, false);
    painter.setPen(kit::Ink);
    painter.setFont(kit::font(QStringLiteral("DejaVu Sans Mono"), 11, QFont::Bold));
    // A monospaced font keeps the six tablature symbols evenly spaced.
    painter.drawText(field.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("X 0 2 2 1 0"));
    drawButton(painter, QRectF(78, 49, 50, 17), QStringLiteral("Найти"), 11);
}

void scenePrintList(QPainter &painter)
{
    drawButton(painter, QRectF(44, 12, 26, 24), QStringLiteral("+"), 20);
    const QRectF list(76, 8, 53, 46);
    drawControlFrame(painter, list, false);
    painter.setFont(kit::font(kit::Sans, 11));
    const QString items[3] = {QStringLiteral("Am"), QStringLiteral("C"), QStringLiteral("E7")};
    for (int i = 0; i < 3; ++i) {
        const QRectF line(list.left() + 2, list.top() + 2 + i * 14, list.width() - 4, 13);
        // The third row is highlighted as the selected item.
        if (i == 2)
            painter.fillRect(line, kit::Frost);
        painter.setPen(kit::Ink);
        painter.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, items[i]);
    }
    painter.setPen(QPen(kit::Steel, 1.6, Qt::SolidLine, Qt::RoundCap));
    // An arrow pointing from the + button toward the list.
    painter.drawLine(QPointF(60, 44), QPointF(72, 44));
    painter.drawLine(QPointF(72, 44), QPointF(68, 40));
    painter.drawLine(QPointF(72, 44), QPointF(68, 48));
    drawPointer(painter, QPointF(60, 26));
}

void sceneSheet(QPainter &painter)
{
    const QRectF page(56, 6, 46, 60);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 70, 50));
    // A translucent copy offset by 2 units is drawn first and forms the page's shadow.
    painter.drawRect(page.translated(2, 2));
    painter.setPen(QPen(kit::MutedInk, 0.8));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.setPen(QPen(kit::Ink, 0.8));
    painter.drawLine(QPointF(page.left() + 6, page.top() + 5), QPointF(page.right() - 6, page.top() + 5));
    // Rows of tiny chord boxes, each with a caption line above it.
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cell(page.left() + 5 + column * 13, page.top() + 10 + row * 12.5, 10, 10);
            painter.setBrush(QColor(150, 164, 184));
            painter.drawRect(QRectF(cell.left() + 2, cell.top(), 6, 1.2));
            painter.setBrush(QColor(196, 208, 224));
            painter.drawRect(QRectF(cell.left(), cell.top() + 2.5, 10, 7));
            // Finger colours cycle through 1 to 4 by row + column, and the dot moves with row and
            // column, so neighbouring cells differ.
            painter.setBrush(fingerColour(1 + (row + column) % 4));
            painter.drawEllipse(QPointF(cell.left() + 3 + (row + 2 * column) % 3 * 2, cell.top() + 5.5), 1.5, 1.5);
        }
    }
    drawButton(painter, QRectF(88, 44, 41, 18), QStringLiteral("печать"), 11);
}

// The drawing of each step; its text is the button's help text.
using StepScene = void (*)(QPainter &);
// Indexed by step - 1 in drawHint, so the order of the scenes must match the order of the help
// texts.
const StepScene StepScenes[HintCount] = {sceneChooseChord, sceneFind,      sceneVariants,  sceneFingers,
                                         scenePluck,       sceneTablature, scenePrintList, sceneSheet};
// Ties the scene count to the help-text count, so every step has both a drawing and a text.
static_assert(HintCount == HelpStepCount);

} // namespace

QImage drawHint(int step)
{
    QImage image = kit::opaqueCanvas(Width, Height, kit::Snow);
    // A step outside 1..HintCount returns the plain Snow canvas. No painter is opened and nothing
    // is drawn.
    if (step < 1 || step > HintCount)
        return image;
    QPainter painter(&image);
    kit::smooth(painter);
    QLinearGradient card(0, 0, 0, Height);
    card.setColorAt(0.0, QColor(252, 254, 255));
    card.setColorAt(1.0, kit::Ice);
    painter.fillRect(image.rect(), card);
    painter.setPen(QPen(kit::Frost, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.5, 0.5, Width - 1, Height - 1), 6, 6);

    // The step number in a navy disc.
    QLinearGradient disc(0, 4, 0, 38);
    disc.setColorAt(0.0, kit::Steel);
    disc.setColorAt(1.0, kit::Navy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    // The disc, centred at (21, 22) with radius 17, fills the top-left corner to the left of the
    // drawings, which start at x 40.
    painter.drawEllipse(QPointF(21, 22), 17, 17);
    painter.setFont(kit::font(kit::Serif, 26, QFont::Bold));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(4, 5, 34, 34), Qt::AlignCenter, QString::number(step));

    // The scene paints with the shared painter, so pen, brush and font are all set again before
    // the separator and the text below.
    StepScenes[step - 1](painter);

    painter.setPen(QPen(kit::Frost, 1.0));
    painter.drawLine(QPointF(10, 69.5), QPointF(Width - 10, 69.5));
    painter.setFont(kit::font(kit::Sans, 13, QFont::Bold));
    painter.setPen(kit::Ink);
    // HelpStepTexts holds UTF-8 byte strings, which are decoded here. The index step - 1 matches
    // the one used for StepScenes.
    painter.drawText(TextBox, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(HelpStepTexts[size_t(step - 1)]));
    return image;
}

} // namespace strunova::pictures
