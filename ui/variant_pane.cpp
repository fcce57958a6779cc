/*
 * Lays the pane's eight tool buttons out in a 4 by 2 grid and numbers them 1..8 in every method.
 * Each button gets its icon from one of three sources: a bundle picture by name, a picture painted
 * from a chord record, or a fingering diagram from the session's diagram cache. Each shown button
 * keeps the name of its bundle picture in the "pictureName" property, or an empty string for a
 * cache diagram. A click emits variantClicked with the button's number, run through runHandler.
 */
#include "ui/variant_pane.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/lookup.h"
#include "chords/variant_help.h"
#include "diagram/diagram_picture.h"
#include "shell/widget_helpers.h"

#include <QIcon>
#include <QToolButton>

namespace {

const QSize VariantButtonSize(145, 161);
const QSize DiagramSize(135, 130);

} // namespace

VariantPane::VariantPane(strunova::ResourceLibrary &resources, QWidget *parent)
    : QGroupBox(tr("ВАРИАНТЫ"), parent), m_resources(resources)
{
    // Compilation fails if the pane's button count differs from the variant count the lookup uses.
    static_assert(ButtonCount == strunova::VariantButtonCount);
    setObjectName(QStringLiteral("sGroupBox1"));
    setGeometry(329, 7, 633, 385);
    setAlignment(Qt::AlignRight);
    static constexpr int Lefts[4] = {16, 168, 320, 472};
    static constexpr int Tops[2] = {32, 208};
    // Button i = 5 goes to Lefts[1] = 168 and Tops[1] = 208, the second column of the second row.
    for (int i = 0; i < ButtonCount; ++i) {
        QToolButton *button = strunova::widgets::makeToolButton(
            this, QStringLiteral("sSpeedButton%1").arg(i + 1),
            {Lefts[i % 4], Tops[i / 4], VariantButtonSize.width(), VariantButtonSize.height()}, QString());
        button->setIconSize(DiagramSize);
        const int k = i + 1;
        button->setAccessibleName(tr("Вариант %1").arg(k));
        connect(button, &QToolButton::clicked, this,
                [this, k] { strunova::runHandler([this, k] { Q_EMIT variantClicked(k); }); });
        variantButtons[static_cast<size_t>(i)] = button;
    }
}

void VariantPane::hideButtons()
{
    for (QToolButton *button : variantButtons)
        button->setVisible(false);
}

// With a record line, the chord picture is painted from it; without one, the bundle's pixmap of
// that name is used. k outside 1..8 throws, because button() uses at().
void VariantPane::showPicture(int k, const QString &pictureName, const strunova::TChordRecord *line)
{
    QToolButton *shown = button(k);
    shown->setIcon(QIcon(line ? QPixmap::fromImage(strunova::pictures::chordPicture(m_resources, pictureName, *line))
                              : m_resources.pixmap(pictureName)));
    shown->setProperty("pictureName", pictureName);
    shown->setVisible(true);
}

void VariantPane::showDiagram(int k, const strunova::Instrument &instrument, const strunova::Fingering &fingering)
{
    QToolButton *shown = button(k);
    shown->setIcon(QIcon(QPixmap::fromImage(strunova::pictures::DiagramCache::session().picture(instrument, fingering))));
    // An empty name marks a diagram painted from a fingering, not taken from the bundle.
    shown->setProperty("pictureName", QString());
    shown->setVisible(true);
}

void VariantPane::describe(int k, const QString &description)
{
    button(k)->setAccessibleDescription(description);
}

void VariantPane::showHintPictures()
{
    for (int k = 1; k <= ButtonCount; ++k) {
        // The pictures are named "HINT1" to "HINT8", and each is paired with help text k - 1.
        showPicture(k, QStringLiteral("HINT%1").arg(k));
        // The help picture's own words, on one line.
        describe(k, QString::fromUtf8(strunova::HelpStepTexts.at(static_cast<size_t>(k - 1))).replace(u'\n', u' '));
    }
}

void VariantPane::setButtonsEnabled(bool enabled)
{
    for (QToolButton *shown : variantButtons)
        shown->setEnabled(enabled);
}
