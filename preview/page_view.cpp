/*
 * Paints a borrowed image unscaled at the top-left; the image must outlive the view.
 */
#include "preview/page_view.h"

#include <QImage>
#include <QPainter>

namespace strunova {

void PageView::setPicture(const QImage *picture)
{
    m_picture = picture;
    update();
}

void PageView::paintEvent(QPaintEvent *)
{
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *m_picture);
}

} // namespace strunova
