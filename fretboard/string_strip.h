#pragma once

#include <QWidget>

namespace strunova {

// A thin band along one string that reports the pointer moving over it.
class StringStrip : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace strunova
