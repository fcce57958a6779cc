// The diagrams on a printed sheet are drawn by the code that draws the
// diagram pictures: the same ink at the six dots per page pixel of a printer
// as the picture has. (That the painted picture is the built one, pixel for
// pixel, test_diagrams_whole checks for every line of the shipped base.)
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "diagram/chord_diagram.h"
#include "print/page_printer.h"
#include "print/sheet_drawing.h"
#include "print/sheet_layout.h"
#include "print_test_support.h"
#include "tools/resgen/pictures.h"

#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using pictures::DiagramHeight;
using pictures::DiagramWidth;

// The shipped base and pictures, loaded once for the whole suite.
class ShippedDiagrams : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testing::ensureApplication();
        base = new TChordBase;
        resources = new ResourceLibrary;
        base->load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
        resources->load(QStringLiteral(STRUNOVA_DIAGRAM_BUNDLE));
    }
    static void TearDownTestSuite()
    {
        delete resources;
        delete base;
    }

    // Each picture's record: the first base line with its name, the one the
    // build drew it from.
    static std::vector<const TChordRecord *> pictureRecords()
    {
        std::vector<const TChordRecord *> records;
        QSet<QString> names;
        for (const auto &entry : base->entries()) {
            const QString name = diagramName(entry.record);
            if (!names.contains(name)) {
                names.insert(name);
                records.push_back(&entry.record);
            }
        }
        return records;
    }

    static TChordBase *base;
    static ResourceLibrary *resources;
};
TChordBase *ShippedDiagrams::base = nullptr;
ResourceLibrary *ShippedDiagrams::resources = nullptr;

TEST_F(ShippedDiagrams, PrintedAtSixDotsPerPagePixelTheInkIsThePictures)
{
    const std::vector<const TChordRecord *> records = pictureRecords();
    const int side = PrintScale * Sheet::DiagramSize;
    double worst = 1.0;
    // Every 20th picture: open shapes, barres, high positions, muted strings.
    for (size_t i = 0; i < records.size(); i += 20) {
        const TChordRecord &record = *records[i];
        const QImage picture = resources->picture(diagramName(record));
        QImage dots(side, side, QImage::Format_RGB32);
        dots.fill(Qt::white);
        {
            QPainter painter(&dots);
            painter.scale(PrintScale, PrintScale);
            paintSheetMark(painter, sheetDiagram(QRect(0, 0, Sheet::DiagramSize, Sheet::DiagramSize), picture, record),
                           DiagramArt::Drawings);
        }
        const QImage enlarged = picture.convertToFormat(QImage::Format_RGB32)
                                    .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Three dots are a little more than one picture pixel at this scale.
        const double drawnInk = testing::inkFoundNearby(dots, enlarged, 3);
        const double pictureInk = testing::inkFoundNearby(enlarged, dots, 3);
        worst = std::min({worst, drawnInk, pictureInk});
        EXPECT_GE(drawnInk, 0.98) << qPrintable(diagramName(record));
        EXPECT_GE(pictureInk, 0.98) << qPrintable(diagramName(record));
        // The finger dots keep their colours: the picture's colours appear drawn.
        const QList<QRgb> pictureColours = testing::coloursIn(enlarged, enlarged.rect());
        const QList<QRgb> drawnColours = testing::coloursIn(dots, dots.rect());
        for (int finger = 1; finger <= 4; ++finger) {
            const QRgb colour = pictures::fingerColour(finger).rgb();
            EXPECT_EQ(pictureColours.contains(colour), drawnColours.contains(colour))
                << qPrintable(diagramName(record)) << " finger " << finger;
        }
    }
    RecordProperty("worst_ink_agreement", QString::number(worst, 'f', 4).toStdString());
}

} // namespace
} // namespace strunova
