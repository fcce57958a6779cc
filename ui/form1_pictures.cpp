// The pictures on the variant buttons: a chord's diagrams, or the eight
// help pictures at start-up and for the hints command.
#include "ui/form1.h"

#include "app/resource_library.h"
#include "chords/variant_help.h"
#include "diagram/diagram_picture.h"

#include <QIcon>
#include <QToolButton>

void TForm1::loadHintPictures()
{
    for (int k = 1; k <= strunova::VariantButtonCount; ++k) {
        loadVariantPicture(k, QStringLiteral("HINT%1").arg(k));
        // The help picture's own words, on one line.
        variantButtons.at(static_cast<size_t>(k - 1))
            ->setAccessibleDescription(QString::fromUtf8(strunova::HelpStepTexts.at(static_cast<size_t>(k - 1)))
                                           .replace(u'\n', u' '));
    }
}

void TForm1::loadVariantPicture(int k, const QString &pictureName, const strunova::TChordRecord *line)
{
    QToolButton *button = variantButtons.at(static_cast<size_t>(k - 1));
    // A chord's diagram is painted from its line when the bundle has no picture of its name.
    button->setIcon(QIcon(line ? QPixmap::fromImage(strunova::pictures::chordPicture(resLibrary, pictureName, *line))
                               : resLibrary.pixmap(pictureName)));
    button->setProperty("pictureName", pictureName);
    button->setVisible(true);
}
