/*
 * Paints the practice window's two views: a chord panel and a row of beat dots. The panel shows a
 * caption, then either a chord (its name, a diagram scaled to fit and its tablature) or a single
 * word in the chord's place. showChord and showWord switch between those two states; each renews
 * the screen-reader name and repaints, but skips both when the same chord or word is already
 * shown. setBeats keeps its input in range, renews the readers' text on every call and repaints
 * only when the count, lit beat or count-in state changes.
 */
#include "ui/practice_views.h"

#include "diagram/chord_diagram.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int Margin = 6;
constexpr int CaptionPixels = 12;
constexpr int MinNamePixels = 14;
constexpr int MaxNamePixels = 44;

// The chord's name takes about a seventh of the height, the tablature a
// little over half of that.
int namePixels(int height)
{
    // Height 210 gives 30 pixels; 70 would give 10 and is raised to 14; 400 would give 57 and is
    // capped at 44.
    return std::clamp(height / 7, MinNamePixels, MaxNamePixels);
}

int tabPixels(int height)
{
    // A 30-pixel name gives 330 / 20 = 16 pixels; a 14-pixel name gives 7, raised to 11.
    return std::max(11, namePixels(height) * 11 / 20);
}

QFont pixelFont(const QFont &base, int pixels, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void paintStyledPanel(QWidget *widget, QPainter &painter)
{
    QStyleOption option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

} // namespace

PracticeChordView::PracticeChordView(const QString &caption, double scale, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_scale(scale)
{
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    nameForReaders();
}

void PracticeChordView::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    nameForReaders();
    update();
}

void PracticeChordView::showChord(const strunova::PracticeChord &chord)
{
    if (chord.gap) {
        showWord(QCoreApplication::translate("PracticeViews", "Пауза"));
        return;
    }
    // Returns early only when this same chord is shown and no word replaces it.
    if (m_chord == chord && m_word.isEmpty())
        return;
    m_chord = chord;
    // Only standard-guitar chords get a diagram record; others get an empty one, and paintEvent
    // draws them from their instrument and shape instead.
    m_record = chord.onStandardGuitar() ? chord.diagramRecord() : strunova::TChordRecord();
    m_word.clear();
    nameForReaders();
    update();
}

void PracticeChordView::showWord(const QString &word)
{
    // A shown chord always gives way to the word, even when the word text is unchanged.
    if (!m_chord && m_word == word)
        return;
    m_chord.reset();
    m_word = word;
    nameForReaders();
    update();
}

QString PracticeChordView::shownText() const
{
    return m_chord ? m_chord->name : m_word;
}

// "Сейчас: Am", its tablature as the description; "Дальше: нет" when empty.
void PracticeChordView::nameForReaders()
{
    const QString shown = shownText();
    // An empty text reads as "нет", so readers never get a bare caption.
    setAccessibleName(QStringLiteral("%1: %2").arg(m_caption, shown.isEmpty() ? QCoreApplication::translate("PracticeViews", "нет") : shown));
    setAccessibleDescription(m_chord ? QCoreApplication::translate("PracticeViews", "Табулатура: %1").arg(m_chord->shownTab) : QString());
}

QSize PracticeChordView::sizeHint() const
{
    const int diagramWidth = int(strunova::pictures::DiagramWidth * m_scale);
    const int diagramHeight = int(strunova::pictures::DiagramHeight * m_scale);
    // This height covers the scaled diagram, the caption, both margins and 8 spare pixels; the
    // name and tab lines sized from it are added below.
    const int height = diagramHeight + CaptionPixels + 2 * Margin + 8;
    return {diagramWidth + 2 * Margin, height + namePixels(height) + tabPixels(height) + 8};
}

QSize PracticeChordView::minimumSizeHint() const
{
    return {110, 150};
}

void PracticeChordView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStyledPanel(this, painter);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Only half a margin at the top, so the caption sits close to the edge.
    const QRect area = contentsRect().adjusted(Margin, Margin / 2, -Margin, -Margin);
    const QColor ink = palette().color(QPalette::WindowText);

    QColor captionInk = ink;
    captionInk.setAlphaF(0.7);
    painter.setPen(captionInk);
    painter.setFont(pixelFont(font(), CaptionPixels, false));
    const QRect captionBox(area.left(), area.top(), area.width(), CaptionPixels + 4);
    painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, m_caption);

    const int nameHeight = namePixels(area.height());
    const QRect nameBox(area.left(), captionBox.bottom() + 1, area.width(), nameHeight + 6);
    if (!m_chord) {
        // The word stands where the diagram would.
        painter.setPen(ink);
        // Word font is a fifth of the height, capped at 48 pixels.
        painter.setFont(pixelFont(font(), std::min(area.height() / 5, 48), true));
        const QRect rest(area.left(), nameBox.top(), area.width(), area.bottom() - nameBox.top());
        painter.drawText(rest, Qt::AlignCenter | Qt::TextWordWrap, m_word);
        return;
    }
    painter.setPen(ink);
    painter.setFont(pixelFont(font(), nameHeight, true));
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter, m_chord->name);

    const int tabHeight = tabPixels(area.height());
    // The tablature is anchored to the bottom edge, with the diagram placed between it and the
    // name.
    const QRect tabBox(area.left(), area.bottom() - tabHeight - 4, area.width(), tabHeight + 4);
    painter.setFont(pixelFont(font(), tabHeight, false));
    painter.drawText(tabBox, Qt::AlignHCenter | Qt::AlignVCenter, m_chord->shownTab);

    // The diagram fills what is left between, its proportions kept.
    const QRect room(area.left(), nameBox.bottom() + 2, area.width(), tabBox.top() - nameBox.bottom() - 4);
    const double scale = std::min(double(room.width()) / strunova::pictures::DiagramWidth,
                                  double(room.height()) / strunova::pictures::DiagramHeight);
    // A panel too short for name and tab leaves a room of zero or negative size, and then no
    // diagram is drawn.
    if (scale <= 0)
        return;
    const double width = strunova::pictures::DiagramWidth * scale;
    const double height = strunova::pictures::DiagramHeight * scale;
    painter.save();
    // Centres the diagram in the room along the axis that has space to spare; the scale fills the
    // other axis.
    painter.translate(room.left() + (room.width() - width) / 2, room.top() + (room.height() - height) / 2);
    painter.scale(scale, scale);
    if (m_chord->onStandardGuitar())
        strunova::pictures::paintChordDiagram(painter, m_record);
    else
        strunova::pictures::paintChordDiagram(painter, m_chord->instrument, m_chord->shape);
    painter.restore();
}

PracticeBeatDots::PracticeBeatDots(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Called with the default count only to set the accessible texts; nothing is lit yet.
    setBeats(m_count, -1, false);
}

void PracticeBeatDots::setBeats(int count, int lit, bool countIn)
{
    // At least one dot, so paintEvent never divides by zero. A lit index outside 0..count-1
    // becomes -1, meaning none lit: setBeats(4, 4) lights nothing.
    count = std::max(count, 1);
    lit = lit >= 0 && lit < count ? lit : -1;
    const bool changed = count != m_count || lit != m_litBeat || countIn != m_inCountIn;
    m_count = count;
    m_litBeat = lit;
    m_inCountIn = countIn;
    if (lit >= 0)
        setAccessibleName(QCoreApplication::translate("PracticeViews", "Доля %1 из %2").arg(lit + 1).arg(count));
    else
        setAccessibleName(QCoreApplication::translate("PracticeViews", "Доли: %1").arg(count));
    setAccessibleDescription(countIn ? QCoreApplication::translate("PracticeViews", "Счёт перед началом")
                                     : QCoreApplication::translate("PracticeViews", "Доли аккорда; звучащая подсвечена"));
    if (changed)
        update();
}

QSize PracticeBeatDots::sizeHint() const
{
    return {8 * 30, 30};
}

QSize PracticeBeatDots::minimumSizeHint() const
{
    return {8 * 14, 30};
}

void PracticeBeatDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    // Dots as large as the height allows, closer together when narrow; the
    // row is centred.
    const double pitch = std::min(double(area.height()), double(area.width()) / m_count);
    const double radius = pitch * 0.36;
    const double left = area.left() + (area.width() - pitch * m_count) / 2;
    // During the count-in the lit dot takes its own colour, so it is told apart from the chord's
    // beats.
    const QColor lit = m_inCountIn ? m_countIn : m_lit;
    for (int beat = 0; beat < m_count; ++beat) {
        const QPointF centre(left + pitch * (beat + 0.5), area.center().y() + 0.5);
        const bool on = beat == m_litBeat;
        // The first beat of the bar carries a ring: it is the accented one.
        painter.setPen(beat == 0 ? QPen(on ? lit.darker(140) : m_dim.darker(130), 2.0) : Qt::NoPen);
        painter.setBrush(on ? lit : m_dim);
        // The lit dot is full size and the others are drawn at 80% of the radius.
        painter.drawEllipse(centre, on ? radius : radius * 0.8, on ? radius : radius * 0.8);
    }
}
