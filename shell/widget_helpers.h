#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

// Small factories for controls placed at fixed places. Each control gets its
// given name as objectName (skins and tests find it by that name) and its
// hint as tool tip and accessible description.
namespace strunova::widgets {

QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &place);
QComboBox *makeCombo(QWidget *parent, const QString &name, const QRect &place, const QString &hint);
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
                        const QString &hint = QString());
QToolButton *makeToolButton(QWidget *parent, const QString &name, const QRect &place, const QString &hint);
void setHint(QWidget *control, const QString &hint);
// A hidden percentage gauge in black on white, as the print commands show
// while they compose a sheet.
QProgressBar *makePercentGauge(QWidget *parent, const QString &name, const QRect &place);

// Shrinks the label's font, from largestPixels down, until its text fits
// on one line of the label's width; long chord names and tablatures stay whole.
void fitTextToWidth(QLabel *label, int largestPixels, int smallestPixels = 10);

// A font by family and character height in pixels.
QFont pixelFont(const QString &family, int pixels, bool bold = false);

} // namespace strunova::widgets
