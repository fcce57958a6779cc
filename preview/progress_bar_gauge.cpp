#include "preview/progress_bar_gauge.h"

#include <QProgressBar>

namespace strunova {

void ProgressBarGauge::begin(int maximum)
{
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    m_bar->show();
}

void ProgressBarGauge::setPosition(int position)
{
    // Items added while the preview composes would run past the maximum,
    // where the bar would ignore them.
    if (position > m_bar->maximum())
        m_bar->setMaximum(position);
    const QString before = m_bar->text();
    m_bar->setValue(position);
    // A composition that processes no events still shows each new percentage.
    if (m_bar->isVisible() && m_bar->text() != before)
        m_bar->repaint();
}

void ProgressBarGauge::end()
{
    m_bar->hide();
}

} // namespace strunova
