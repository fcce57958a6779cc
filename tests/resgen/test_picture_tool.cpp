// The generator as the build runs it: a base file in, a folder of pictures
// and the bundle's list out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The generator needs no display.
void prepare(QProcess &tool)
{
    // Copies the whole system environment so the tool keeps the path and other settings, and sets
    // only the Qt platform to offscreen, so the tool can start where no display exists.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
}

// Returns the text inside each file tag of the bundle list, in order, with duplicates kept so
// callers can count them; a list that cannot be opened gives an empty result, which makes the
// later checks fail instead of crashing.
QStringList listedFiles(const QString &qrcPath)
{
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList files;
    static const QRegularExpression entry(QStringLiteral("<file>([^<]*)</file>"));
    for (auto it = entry.globalMatch(text); it.hasNext();)
        files.append(it.next().captured(1));
    return files;
}

TEST(PictureTool, DrawsEveryNamedPictureAndOneDiagramPerGoodLine)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Six blocks of sixteen characters, one block per string, with a 1 at the fret that sounds:
    // string 1 open, string 2 at fret 1, strings 3 and 4 at fret 2, string 5 open, and nothing on
    // string 6.
    const QString mask = QStringLiteral("1000000000000000") + QStringLiteral("0100000000000000") +
                         QStringLiteral("0010000000000000") + QStringLiteral("0010000000000000") +
                         QStringLiteral("1000000000000000") + QString(16, u'0');
    // A good line whose expected picture name puts D before each of its first three fields and
    // before each part of 3.1, giving D9DmD9D3D1.
    const QByteArray am = ("9@m@9@0 1 2 2 0 X@3.1@013200@" + mask).toLatin1();
    QByteArray major = "0@";
    major += char(0xCC); // the Cyrillic capital Em in Windows-1251
    major += ("@0@0 1 2 2 0 X@2.1@013200@" + mask).toLatin1();
    // Lines end in CR LF. Of the five lines, one is text with no fields, one repeats the first
    // good line, and the last has x.2 where a number is expected, so only two distinct diagrams
    // should come out.
    const QByteArray base = am + "\r\n" + "this line is broken\r\n" + am + "\r\n" + major + "\r\n" +
                            "9@m@9@0 1 2 2 0 X@x.2@013200@" + mask.toLatin1() + "\r\n";
    const QString basePath = work.filePath(QStringLiteral("base.zarnik"));
    {
        QFile file(basePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(base);
    }
    const QString out = work.filePath(QStringLiteral("res"));

    QProcess tool;
    prepare(tool);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With two arguments the tool takes the base file first and then the output folder.
    tool.start(QStringLiteral(STRUNOVA_RESGEN), {basePath, out});
    // Waits up to 120000 ms; a timeout returns false and stops the test here.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0);

    const QStringList files = listedFiles(QDir(out).filePath(QStringLiteral("res.qrc")));
    QStringList expected{QStringLiteral("SPLASH"), QStringLiteral("BANNER"), QStringLiteral("ICON"),
                         QStringLiteral("gref1"), QStringLiteral("gref2"), QStringLiteral("diez1"),
                         QStringLiteral("diez2"), QStringLiteral("beemol1"), QStringLiteral("beemol2"),
                         QStringLiteral("audioon"), QStringLiteral("audiooff"), QStringLiteral("SPEED_UP"),
                         QStringLiteral("SPEED_DOWN"), QStringLiteral("FLIP"), QStringLiteral("MENU_PRINT"),
                         QStringLiteral("MENU_EXIT"), QStringLiteral("MENU_RULER"), QStringLiteral("MENU_HINTS"),
                         QStringLiteral("MENU_TAB"), QStringLiteral("MENU_SETTINGS"), QStringLiteral("MENU_ABOUT"),
                         QStringLiteral("MENU_SONG"), QStringLiteral("D9DmD9D3D1"), QStringLiteral("D0D\u041CD0D2D1")};
    // Adds HINT1 to HINT8, making 32 expected names.
    for (int step = 1; step <= 8; ++step)
        expected.append(QStringLiteral("HINT%1").arg(step));
    for (const QString &name : expected) {
        SCOPED_TRACE(qPrintable(name));
        // Diagrams are PNG; the windows' opaque pictures BMP, the others PNG.
        const QString png = name + QStringLiteral(".png");
        const QString bmp = name + QStringLiteral(".bmp");
        EXPECT_EQ(files.count(png) + files.count(bmp), 1); // the repeated line adds no second entry
        // Checks whichever of the two files the list names; when neither is listed, the PNG path
        // is used and the image check below fails too.
        const QString file = files.contains(bmp) ? bmp : png;
        const QImage picture(QDir(out).filePath(file));
        EXPECT_FALSE(picture.isNull());
        if (file == bmp) {
            EXPECT_FALSE(picture.hasAlphaChannel());
        }
    }
    // Pins the format choice for two names, since the loop above accepts either format.
    EXPECT_TRUE(files.contains(QStringLiteral("SPLASH.bmp")));
    EXPECT_TRUE(files.contains(QStringLiteral("D9DmD9D3D1.png")));
    // Only those: the broken lines get no picture.
    EXPECT_EQ(files.size(), expected.size());
    // The desktop icon lies beside the pictures but is not bundled.
    EXPECT_EQ(QImage(QDir(out).filePath(QStringLiteral("strunova.png"))).size(), QSize(256, 256));
    EXPECT_FALSE(files.contains(QStringLiteral("strunova.png")));
}

// The shipped bundle: the fixed art and no chord diagram, which the program
// paints when it shows one.
TEST(PictureTool, WithoutABaseDrawsTheFixedArtAlone)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString out = work.filePath(QStringLiteral("res"));
    QProcess tool;
    prepare(tool);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With only the output folder as argument, no base file is read.
    tool.start(QStringLiteral(STRUNOVA_RESGEN), {out});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0);
    QStringList names;
    for (const QString &file : listedFiles(QDir(out).filePath(QStringLiteral("res.qrc"))))
        names << file.section(u'.', 0, 0);
    for (const char *name : {"SPLASH", "gref1", "HINT1", "MENU_SONG", "audioon"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // No diagram name: D, the root's number, D, the kind, ...
    for (const QString &name : names)
        EXPECT_FALSE(name.size() > 1 && name.startsWith(u'D') && name.at(1).isDigit()) << qPrintable(name);
    EXPECT_EQ(QImage(QDir(out).filePath(QStringLiteral("strunova.png"))).size(), QSize(256, 256));
}

TEST(PictureTool, MissingBaseFileFailsWithoutAList)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString out = work.filePath(QStringLiteral("res"));
    QProcess tool;
    prepare(tool);
    // No channel mode is set here, so standard error stays inside the process object and can be
    // read below.
    tool.start(QStringLiteral(STRUNOVA_RESGEN), {work.filePath(QStringLiteral("no-such-base.zarnik")), out});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("res.qrc"))));
    // The failure must leave a message on standard error.
    EXPECT_FALSE(tool.readAllStandardError().isEmpty());
}

} // namespace
