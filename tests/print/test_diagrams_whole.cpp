// Every line of the shipped base, its diagram as the program shows it: the
// shipped bundle holds no chord pictures, so each diagram is painted from
// the line's fingering, and it has the very pixels of the picture the build
// draws for that line into the tests' diagram bundle, after the same palette
// step.
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "diagram/chord_diagram.h"
#include "diagram/diagram_picture.h"
#include "print_test_support.h"

#include <QCryptographicHash>
#include <QPainter>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using pictures::DiagramHeight;
using pictures::DiagramWidth;

// Where two pictures differ, for the failure message.
QRect differingPixels(const QImage &a, const QImage &b)
{
    QRect where;
    for (int y = 0; y < DiagramHeight; ++y)
        for (int x = 0; x < DiagramWidth; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                where |= QRect(x, y, 1, 1);
    return where;
}

// Drawn by a painter that has drawn before, as a sheet's painter has: the
// diagram sets every pen, brush and font it uses.
QImage drawnAfterOtherWork(const TChordRecord &record)
{
    QImage canvas(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    canvas.fill(Qt::gray);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::magenta, 5));
        painter.setBrush(Qt::cyan);
        painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
        pictures::paintChordDiagram(painter, record);
    }
    return pictures::reduceToPalette(canvas);
}

// The program folder the build makes: the shipped base and its bundle.
class ShippedBaseDiagrams : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        base.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
        shipped.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc"));
    }
    TChordBase base;
    ResourceLibrary shipped;
};

TEST_F(ShippedBaseDiagrams, EveryLinePaintedIsTheBuiltPicture)
{
    ResourceLibrary built;
    built.load(QStringLiteral(STRUNOVA_DIAGRAM_BUNDLE));
    ASSERT_GT(base.entries().size(), 9000u);

    int differing = 0;
    for (const TChordBase::Entry &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        const QString name = diagramName(record);
        SCOPED_TRACE(qPrintable(QStringLiteral("line %1, %2").arg(entry.lineIndex + 1).arg(name)));
        // The shipped bundle has no chord pictures: what is shown is painted.
        ASSERT_FALSE(shipped.contains(name));
        const QImage picture = built.picture(name).convertToFormat(QImage::Format_RGB32);
        const QImage shown = pictures::chordPicture(shipped, record).convertToFormat(QImage::Format_RGB32);
        const QImage afterOtherWork = drawnAfterOtherWork(record).convertToFormat(QImage::Format_RGB32);
        for (const QImage *painted : {&shown, &afterOtherWork}) {
            if (*painted == picture)
                continue;
            const QRect where = differingPixels(*painted, picture);
            ADD_FAILURE() << (painted == &shown ? "shown" : "drawn after other work")
                          << " differs from the built picture at " << where.x() << "," << where.y() << " "
                          << where.width() << "x" << where.height();
            if (++differing > 5)
                return;
        }
    }
    // Two lines of one grip and fingers share a painted picture.
    EXPECT_LT(pictures::DiagramCache::session().size(), int(base.entries().size()));
}

// Every line's painted diagram held to its pixels, in base order: a change
// that means to move a diagram updates this checksum in the same commit and
// says why; any other change must leave it.
TEST_F(ShippedBaseDiagrams, PaintedPixelsAreThePinnedOnes)
{
    QCryptographicHash pixels(QCryptographicHash::Sha256);
    for (const TChordBase::Entry &entry : base.entries()) {
        const QImage shown = pictures::chordPicture(shipped, entry.record).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y)
            pixels.addData(QByteArrayView(reinterpret_cast<const char *>(shown.constScanLine(y)),
                                          shown.width() * 4));
    }
    EXPECT_EQ(base.entries().size(), 9615u);
    EXPECT_EQ(pixels.result().toHex().toStdString(), "646854952b41fbae842ec3598bab5f284275e4d6f709444ab85e1ec7acfd3b96");
}

} // namespace
} // namespace strunova
