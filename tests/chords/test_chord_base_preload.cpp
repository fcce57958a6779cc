/*
 * Checks that a ChordBasePreload built on a path hands a TChordBase the same lines, entries and
 * problems that a direct load of that file gives, replacing whatever the target held. After one
 * take it reads the file again as it is then. A missing file throws at the take with load's own
 * message and leaves the target empty.
 */
#include "chords/chord_base.h"
#include "chords/chord_base_preload.h"
#include "chords/codepage.h"
#include "chords/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// Two good lines around a malformed one, in Windows-1251 with the Cyrillic
// major kind, so decoding and the problem report both take part.
QByteArray sampleBase()
{
    const QString mask = QStringLiteral("1") + QString(95, u'0');
    const QStringList lines{QStringLiteral("0@\u041C@0@0 1 0 2 3 X@8.1@010230@") + mask,
                            QStringLiteral("not a chord line"),
                            QStringLiteral("9@m@9@0 1 2 2 0 X@3.1@013200@") + mask};
    // Every line, the last one too, ends in CRLF before encoding.
    return encodeWindows1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

TEST(ChordBasePreload, HandsOverWhatLoadReadsOnceThenReadsAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.zarnik"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sampleBase());
    file.close();

    TChordBase direct;
    direct.load(path);

    ChordBasePreload preload(path);
    EXPECT_EQ(preload.path(), path);
    TChordBase taken;
    // A stale line in the target shows that takeInto replaces its contents rather than appending.
    taken.setLines({QStringLiteral("left over from before")});
    preload.takeInto(taken);
    EXPECT_EQ(taken.lines(), direct.lines());
    ASSERT_EQ(taken.entries().size(), 2u);
    EXPECT_EQ(taken.entries()[0].record.kind, QStringLiteral("\u041C"));
    // The third file line has lineIndex 2, counted from zero, while the malformed second line is
    // reported as lineNumber 2, counted from one.
    EXPECT_EQ(taken.entries()[1].lineIndex, 2);
    ASSERT_EQ(taken.problems().size(), 1u);
    EXPECT_EQ(taken.problems()[0].lineNumber, 2);

    // The handed-over result is gone; a second take reads the file as it is now.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file now holds a single line with no line break, so a count of 1 proves the second take
    // read the new contents.
    file.write(encodeWindows1251(QStringLiteral("9@m@9@0 1 2 2 0 X@3.1@013200@") + QString(96, u'0')));
    file.close();
    TChordBase again;
    preload.takeInto(again);
    EXPECT_EQ(again.lineCount(), 1);
}

TEST(ChordBasePreload, AMissingFileFailsAtTheTakeAsLoadWould)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.zarnik"));
    QString expected;
    try {
        TChordBase base;
        base.load(path);
    } catch (const Error &error) {
        expected = error.message();
    }
    // An empty message here would mean load did not throw, leaving nothing to compare against.
    ASSERT_FALSE(expected.isEmpty());

    ChordBasePreload preload(path);
    TChordBase target;
    target.setLines({QStringLiteral("old line")});
    try {
        preload.takeInto(target);
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), expected);
    }
    // The old line is gone even though the take failed.
    EXPECT_EQ(target.lineCount(), 0);
}
