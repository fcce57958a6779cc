#include "shell/widget_helpers.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace strunova::widgets {

void setHint(QWidget *control, const QString &hint)
{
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
    button->setAutoDefault(false);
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
    if (!hint.isEmpty())
        button->setAccessibleName(hint);
    return button;
}

void fitTextToWidth(QLabel *label, int largestPixels, int smallestPixels)
{
    QFont font = label->font();
    const int room = label->width() - 2 * label->margin() - 4;
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room || pixels == smallestPixels)
            break;
    }
    label->setFont(font);
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace strunova::widgets
