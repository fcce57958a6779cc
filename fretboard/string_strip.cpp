/*
 * Lets the pointer pluck a string: each StringStrip emits mouseMoved with its string number
 * whenever the pointer moves over it, and tracking is on so moves without buttons arrive too.
 * StringHoverBand filters the board's moves, maps them into the shared parent's coordinates and
 * calls reportMouseMove on the nearest shown strip within reach. Both paths therefore emit the
 * same signal.
 */
#include "fretboard/string_strip.h"

#include <QMouseEvent>
#include <cstdlib>

namespace strunova {

StringStrip::StringStrip(int string, QWidget *parent) : QWidget(parent), m_string(string)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void StringStrip::mouseMoveEvent(QMouseEvent *event)
{
    reportMouseMove();
    // Accepting keeps the move from also propagating to the parent.
    event->accept();
}

StringHoverBand::StringHoverBand(QWidget *board, std::vector<StringStrip *> strips, int reach)
    : QObject(board), m_board(board), m_strips(std::move(strips)), m_reach(reach)
{
    m_board->setMouseTracking(true);
    m_board->installEventFilter(this);
}

StringStrip *StringHoverBand::stripAt(const QPoint &place) const
{
    StringStrip *nearest = nullptr;
    // Starting at reach+1 means only strips within reach can win. The strict comparison below
    // keeps the earlier strip on a tie.
    int nearestDistance = m_reach + 1;
    for (StringStrip *strip : m_strips) {
        if (!strip || strip->isHidden())
            continue;
        const QRect band = strip->geometry();
        if (place.x() < band.left() || place.x() > band.right())
            continue;
        // Distance to the strip's pixel rows, 0 on them.
        int distance = 0;
        if (place.y() < band.top())
            distance = band.top() - place.y();
        else if (place.y() > band.bottom())
            distance = place.y() - band.bottom();
        if (distance < nearestDistance) {
            nearest = strip;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool StringHoverBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_board && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Strip geometries are in the parent's coordinates, so the board's point is mapped there.
        const QPoint place = m_board->mapToParent(move->position().toPoint());
        if (StringStrip *strip = stripAt(place))
            strip->reportMouseMove();
    }
    // The move is never consumed, so the board still receives it.
    return QObject::eventFilter(watched, event);
}

} // namespace strunova
