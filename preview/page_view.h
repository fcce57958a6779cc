#pragma once

#include <QWidget>

class QImage;

namespace strunova {

// Shows a picture at full size, unscaled, straight from the image it is
// given, so a page being drawn shows its progress on every repaint.
class PageView : public QWidget {
public:
    explicit PageView(QWidget *parent = nullptr) : QWidget(parent) {}
    void setPicture(const QImage *picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *m_picture = nullptr;
};

} // namespace strunova
