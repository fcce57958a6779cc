/*
 * Builds the marks a composed sheet is kept as and paints them through any painter whose
 * coordinates are sheet pixels. Each factory function fills one SheetMark for a text, a diagram or
 * a white square. paintSheetMark dispatches on the mark's kind, and SheetDrawing::paint replays
 * the marks in their stored order. A diagram mark reaches the device in one of two ways, as the
 * caller's DiagramArt decides: as its stored picture shrunk by pixel picking, or drawn afresh from
 * its base line record or its fingering.
 */
#include "print/sheet_drawing.h"

#include "diagram/chord_diagram.h"
#include "print/sheet_layout.h"

#include <QFontMetrics>
#include <QPainter>

namespace strunova {

SheetMark sheetText(const QPoint &topLeft, const QString &text, const QFont &font, const QFontMetrics &metrics)
{
    SheetMark mark;
    mark.kind = SheetMark::Kind::Text;
    // Width is the text's advance and height the font's full height; the baseline lies one ascent
    // below the top, so a top of 23 with an ascent of 15 gives baseline 38.
    mark.box = QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    mark.text = text;
    mark.font = font;
    mark.baseline = topLeft.y() + metrics.ascent();
    return mark;
}

SheetMark sheetDiagram(const QRect &box, const QImage &picture, const TChordRecord &record)
{
    SheetMark mark;
    mark.kind = SheetMark::Kind::Diagram;
    mark.box = box;
    mark.picture = picture;
    mark.record = record;
    return mark;
}

SheetMark sheetUprightText(const QPoint &bottomLeft, const QString &text, const QFont &font,
                           const QFontMetrics &metrics)
{
    SheetMark mark;
    mark.kind = SheetMark::Kind::Text;
    mark.upright = true;
    const int length = metrics.horizontalAdvance(text);
    // The box stands on bottomLeft: a text 30 pixels long at (14, 116) spans y 87 to 116, since a
    // QRect's bottom() is top + height - 1.
    mark.box = QRect(bottomLeft.x(), bottomLeft.y() - length + 1, metrics.height(), length);
    mark.text = text;
    mark.font = font;
    // Here the baseline is an x: the turned text's baseline runs vertically, one ascent right of
    // the box's left edge.
    mark.baseline = bottomLeft.x() + metrics.ascent();
    return mark;
}

SheetMark sheetDiagram(const QRect &box, const QImage &picture, const Instrument &instrument,
                       const Fingering &fingering)
{
    SheetMark mark;
    mark.kind = SheetMark::Kind::Diagram;
    mark.box = box;
    mark.picture = picture;
    // A set fingering is what makes paintDrawing take the instrument path; the record stays
    // default.
    mark.fingering = fingering;
    mark.instrument = instrument;
    return mark;
}

SheetMark sheetBlank(const QRect &box)
{
    SheetMark mark;
    mark.kind = SheetMark::Kind::Blank;
    mark.box = box;
    return mark;
}

namespace {

void paintPicture(QPainter &painter, const SheetMark &mark)
{
    // The picture's top-left 135 x 130 pixels on white, shrunk by plain
    // pixel picking: the page keeps the diagram's crisp lines.
    QImage source(Sheet::DiagramSource.size(), QImage::Format_RGB32);
    // The white fill covers any part of the 135 x 130 source rectangle the picture does not reach;
    // the inner painter ends before the image is scaled.
    source.fill(Qt::white);
    {
        QPainter sourcePainter(&source);
        sourcePainter.drawImage(QPoint(0, 0), mark.picture, Sheet::DiagramSource);
    }
    painter.drawImage(mark.box.topLeft(), source.scaled(mark.box.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void paintDrawing(QPainter &painter, const SheetMark &mark)
{
    // The picture's own drawing, scaled from its 135 x 130 pixels into the
    // box and cut at the picture's edges.
    painter.save();
    painter.fillRect(mark.box, Qt::white);
    painter.translate(mark.box.topLeft());
    // Maps source units onto the box: 54 / 135 = 0.4 across and 54 / 130 ≈ 0.415 down.
    painter.scale(qreal(mark.box.width()) / Sheet::DiagramSource.width(),
                  qreal(mark.box.height()) / Sheet::DiagramSource.height());
    // The clip is in source units after the scale, and it intersects any clip the caller already
    // set.
    painter.setClipRect(QRect(QPoint(0, 0), Sheet::DiagramSource.size()), Qt::IntersectClip);
    if (mark.fingering)
        pictures::paintChordDiagram(painter, mark.instrument, *mark.fingering);
    else
        pictures::paintChordDiagram(painter, mark.record);
    painter.restore();
}

} // namespace

void paintSheetMark(QPainter &painter, const SheetMark &mark, DiagramArt art)
{
    switch (mark.kind) {
    case SheetMark::Kind::Text:
        // The opaque box is filled before the text, so the text covers whatever earlier marks lay
        // beneath it.
        painter.setFont(mark.font);
        painter.fillRect(mark.box, Qt::white);
        painter.setPen(Qt::black);
        if (mark.upright) {
            painter.save();
            // Moves the origin onto the baseline at the box's bottom edge and turns left, so the
            // text runs upwards from there.
            painter.translate(mark.baseline, mark.box.bottom() + 1);
            painter.rotate(-90);
            painter.drawText(QPoint(0, 0), mark.text);
            painter.restore();
        } else {
            painter.drawText(QPoint(mark.box.left(), mark.baseline), mark.text);
        }
        break;
    case SheetMark::Kind::Diagram:
        if (art == DiagramArt::Pictures)
            paintPicture(painter, mark);
        else
            paintDrawing(painter, mark);
        break;
    case SheetMark::Kind::Blank:
        painter.fillRect(mark.box, Qt::white);
        break;
    }
}

void SheetDrawing::paint(QPainter &painter, DiagramArt art) const
{
    for (const SheetMark &mark : m_marks)
        paintSheetMark(painter, mark, art);
}

} // namespace strunova
