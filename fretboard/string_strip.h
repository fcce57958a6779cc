#pragma once

#include <QObject>
#include <QWidget>
#include <array>
#include <vector>

namespace strunova {

// A thin transparent band along one string that reports the pointer moving
// over it, whatever the mouse buttons.
class StringStrip : public QWidget {
    Q_OBJECT
public:
    StringStrip(int string, QWidget *parent = nullptr);

    int string() const { return m_string; }

    // Reports a move as if the pointer had crossed the strip itself.
    void reportMouseMove() { Q_EMIT mouseMoved(m_string); }

Q_SIGNALS:
    void mouseMoved(int string);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_string;
};

// Two pixels are hard to hit with a mouse. The hover band watches the
// pointer over the board picture and hands a move to the shown strip whose
// line is nearest, if it lies within a few pixels; the strips themselves
// keep their exact places and sizes. The board and the strips must share a
// parent.
class StringHoverBand : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultReach = 5;

    StringHoverBand(QWidget *board, std::vector<StringStrip *> strips, int reach = DefaultReach);

    // The strips of another instrument's strings.
    void setStrips(std::vector<StringStrip *> strips) { m_strips = std::move(strips); }

    // The strip a pointer at this place (in the parent's coordinates)
    // plucks, or nullptr.
    StringStrip *stripAt(const QPoint &place) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_board;
    std::vector<StringStrip *> m_strips;
    int m_reach;
};

} // namespace strunova
