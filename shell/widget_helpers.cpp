/*
 * Factories that create a control under its parent and give it an object name, a fixed geometry
 * and a hint. A label helper shrinks the font until the text fits. readValueNegated marks a slider
 * with a dynamic property and installs, once, an accessibility factory that Qt asks for each
 * QSlider; the factory answers only for marked sliders and reports their values negated.
 */
#include "shell/widget_helpers.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace strunova::widgets {

void setHint(QWidget *control, const QString &hint)
{
    // An empty hint leaves any existing tool tip and description in place.
    if (hint.isEmpty())
        return;
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}

namespace {

template <typename Control>
Control *place(Control *control, const QString &name, const QRect &where)
{
    control->setObjectName(name);
    control->setGeometry(where);
    return control;
}

} // namespace

QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &where)
{
    return place(new QGroupBox(caption, parent), name, where);
}

QComboBox *makeCombo(QWidget *parent, const QString &name, const QRect &where, const QString &hint)
{
    auto *combo = place(new QComboBox(parent), name, where);
    setHint(combo, hint);
    return combo;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &where)
{
    return place(new QLabel(text, parent), name, where);
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &where,
                        const QString &hint)
{
    auto *button = place(new QPushButton(caption, parent), name, where);
    // Enter clicks a focused button as Space does. Qt's push buttons do that
    // only when auto-default, which they are by default only in dialogs.
    button->setAutoDefault(true);
    setHint(button, hint);
    return button;
}

QProgressBar *makePercentGauge(QWidget *parent, const QString &name, const QRect &where)
{
    auto *gauge = place(new QProgressBar(parent), name, where);
    gauge->setFormat(QStringLiteral("%p%"));
    gauge->setAlignment(Qt::AlignCenter);
    gauge->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; background: white; }"
                                        "QProgressBar::chunk { background: black; }"));
    gauge->hide();
    return gauge;
}

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QRect &where, const QString &hint)
{
    auto *button = place(new QToolButton(parent), name, where);
    button->setAutoRaise(true);
    setHint(button, hint);
    // This factory gives the button no caption, so the hint also serves as its accessible name.
    if (!hint.isEmpty())
        button->setAccessibleName(hint);
    return button;
}

void fitTextToWidth(QLabel *label, int largestPixels, int smallestPixels)
{
    QFont font = label->font();
    // The usable width is the label's width less both margins and 4 more pixels; for example,
    // width 200 with margin 2 gives 192.
    const int room = label->width() - 2 * label->margin() - 4;
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        font.setPixelSize(pixels);
        // The loop stops at the first size that fits, or at smallestPixels even if the text still
        // overflows. If largestPixels is below smallestPixels the loop never runs and the label
        // keeps its font.
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room || pixels == smallestPixels)
            break;
    }
    label->setFont(font);
}

namespace {

// A dynamic property that readValueNegated sets and the factory reads to choose which sliders to
// wrap.
const char *const NegatedValueProperty = "strunova_negatedValue";

// A slider whose value, minimum and maximum are told negated.
class NegatedSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit NegatedSliderAccessible(QSlider *bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the value interface is added here; every other interface comes from
        // QAccessibleWidget.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return QString::number(-bar()->value());
        return QAccessibleWidget::text(which);
    }
    QVariant currentValue() const override { return -bar()->value(); }
    // A written value is negated back, so setting 4 moves the slider to -4.
    void setCurrentValue(const QVariant &value) override { bar()->setValue(-value.toInt()); }
    // Under negation the bounds swap: a slider running from -10 to 0 is reported as 0 to 10.
    QVariant maximumValue() const override { return -bar()->minimum(); }
    QVariant minimumValue() const override { return -bar()->maximum(); }
    // A step is a distance, so it is reported without negation.
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    QSlider *bar() const { return static_cast<QSlider *>(widget()); }
};

QAccessibleInterface *negatedSliderAccessible(const QString &className, QObject *object)
{
    // Returning nullptr makes Qt use its own interface for every other object.
    if (className == QLatin1String("QSlider") && object && object->property(NegatedValueProperty).toBool())
        return new NegatedSliderAccessible(static_cast<QSlider *>(object));
    return nullptr;
}

} // namespace

void readValueNegated(QSlider *bar)
{
    // A function-local static runs installFactory on the first call only; later calls just set the
    // property.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(negatedSliderAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    bar->setProperty(NegatedValueProperty, true);
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    // setPixelSize fixes the height in device pixels, whatever the screen's dots per inch.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace strunova::widgets
