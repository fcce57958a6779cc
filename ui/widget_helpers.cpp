/*
 * Creates controls under a parent, each with an object name and a fixed geometry, and gives them a
 * hint used as both tooltip and accessible description. Each new control is owned by its parent,
 * and the caller receives a pointer to it. Two font helpers size text by pixels: one shrinks a
 * label's font until its text fits, and one builds a font of a given pixel size.
 */
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace strunova::ui {

// An empty hint leaves the control's existing tooltip and description as they were.
void setHint(QWidget *control, const QString &hint)
{
    if (hint.isEmpty())
        return;
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}

namespace {

// As a template, place returns the control's own type, so callers can keep configuring it without
// a cast.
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

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QRect &where, const QString &hint)
{
    auto *button = place(new QToolButton(parent), name, where);
    button->setAutoRaise(true);
    setHint(button, hint);
    // A tool button has no caption, so a non-empty hint also becomes its accessible name.
    if (!hint.isEmpty())
        button->setAccessibleName(hint);
    return button;
}

// Steps down one pixel at a time from largestPixels and stops at the first size whose text fits
// the room, or at smallestPixels even if the text still overflows. A label 200 pixels wide with no
// margin has 196 pixels of room. When largestPixels is below smallestPixels, the loop does not run
// and the label keeps its font.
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

// Pixel size, not point size, so the text is the same height on screens of any density.
QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace strunova::ui
