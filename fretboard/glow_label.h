#pragma once

#include <QLabel>

namespace strunova {

// A label whose text is drawn over a blurred copy of itself (filled in by the fretboard work).
class GlowLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

} // namespace strunova
