#pragma once

#include "print/sheet_composer.h"

class QProgressBar;

namespace strunova {

// A window's progress gauge as composition progress.
class ProgressBarGauge : public SheetProgress {
public:
    explicit ProgressBarGauge(QProgressBar *bar) : m_bar(bar) {}
    void begin(int maximum) override;
    void setPosition(int position) override;
    void end() override;

private:
    QProgressBar *m_bar;
};

} // namespace strunova
