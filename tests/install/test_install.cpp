// The installation as a user gets it: `cmake --install` into a scratch
// prefix, checked for its files and its desktop metadata, and the installed
// chordbase run from a folder that holds none of its data.
#include "install_checks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace strunova::installtest {
namespace {

class Installation : public ::testing::Test {
protected:
    // Installs once for the whole suite into a fresh temporary prefix, using the CMake and build
    // folder given at build time. Every test reads that one installation.
    static void SetUpTestSuite()
    {
        prefix = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(prefix->isValid());
        const ToolRun install = run(QStringLiteral(CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), prefix->path()});
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    }
    // Resetting the pointer destroys the QTemporaryDir, which removes the prefix and everything
    // installed there.
    static void TearDownTestSuite() { prefix.reset(); }
    // Each test checks that the prefix exists before touching it.
    void SetUp() override { ASSERT_TRUE(prefix && prefix->isValid()); }
    // Maps a path relative to the prefix to the installed file.
    static QString installed(const QString &path) { return prefix->filePath(path); }

    static inline std::unique_ptr<QTemporaryDir> prefix;
};

TEST_F(Installation, LaysTheProgramOutAsLinuxProgramsAre)
{
    for (const QString &file : expectedFiles())
        EXPECT_TRUE(QFileInfo(installed(file)).isFile()) << "missing " << file.toStdString();
    // The two programs must also carry execute permission.
    for (const char *program : {"bin/strunova", "bin/chordbase"})
        EXPECT_TRUE(QFileInfo(installed(QString::fromUtf8(program))).isExecutable()) << program;
    // Each icon must load as an image of exactly its named size.
    for (const int size : IconSizes)
        EXPECT_EQ(QImage(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/strunova.png").arg(size))).size(),
                  QSize(size, size));

    // Nothing outside bin/ and share/, and no settings: they are the user's.
    EXPECT_EQ(QDir(prefix->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("bin"), QStringLiteral("share")}));
    // Searches the whole prefix, including all subfolders, for any config.ini.
    QDirIterator all(prefix->path(), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext())
        EXPECT_NE(QFileInfo(all.next()).fileName(), QStringLiteral("config.ini")) << all.filePath().toStdString();
}

TEST_F(Installation, DesktopEntryAndMetainfoPassTheirValidators)
{
    // --no-net keeps appstreamcli from going online, so the check depends only on the file.
    const ToolRun metainfo = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              installed(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"))});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString() << metainfo.err.toStdString();
    // desktop-file-validate must exit 0 and print nothing on standard output.
    const ToolRun desktop = run(QStringLiteral("desktop-file-validate"),
                            {installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"))});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.err.toStdString();
    EXPECT_TRUE(desktop.out.isEmpty()) << desktop.out.toStdString(); // not even a hint
}

TEST_F(Installation, ChordbaseFindsTheBaseAndPicturesFromAnyFolder)
{
    // The installed tool runs from temporary folders, so its data can only come from the
    // installation.
    const QString chordbase = installed(QStringLiteral("bin/chordbase"));
    expectChordbaseFindsItsData(chordbase);

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const ToolRun tab = run(chordbase, {QStringLiteral("tab"), QStringLiteral("X 0 2 2 1 0")}, elsewhere.path());
    EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString();
    const ToolRun check = run(chordbase, {QStringLiteral("check")}, elsewhere.path());
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // check must print the installed base's path first, which shows which base it found.
    EXPECT_TRUE(check.out.startsWith(installed(QStringLiteral("share/strunova/base.zarnik"))));

    // The sheet needs the pictures as well.
    QFile list(elsewhere.filePath(QStringLiteral("list.txt")));
    // The list names one chord, the A minor shape, for sheet to read.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Am (X 0 2 2 1 0)\n");
    list.close();
    const ToolRun sheet = run(chordbase, {QStringLiteral("sheet"), list.fileName(), QStringLiteral("-o"), QStringLiteral("sheet.png")},
                          elsewhere.path());
    EXPECT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    // The sheet image is written into the working folder and must be 800 × 1120.
    EXPECT_EQ(QImage(elsewhere.filePath(QStringLiteral("sheet.png"))).size(), QSize(800, 1120));
}

TEST_F(Installation, BaseAndResOptionsStillOverride)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // missing names a file that is never created, so any command told to use it must fail.
    const QString missing = elsewhere.filePath(QStringLiteral("other.zarnik"));
    const QString chordbase = installed(QStringLiteral("bin/chordbase"));
    const struct Case {
        const char *name;
        QStringList arguments;
        QString named;
    } cases[] = {
        {"find --base", {QStringLiteral("find"), QStringLiteral("--base"), missing, QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A")}, missing},
        {"find FILE (the older form)", {QStringLiteral("find"), missing, QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A")}, missing},
        {"tab --base", {QStringLiteral("tab"), QStringLiteral("X 0 2 2 1 0"), QStringLiteral("--base"), missing}, missing},
        {"sheet --res", {QStringLiteral("sheet"), QStringLiteral("list.txt"), QStringLiteral("-o"), QStringLiteral("s.png"),
                         QStringLiteral("--res"), elsewhere.filePath(QStringLiteral("other.rcc"))},
         elsewhere.filePath(QStringLiteral("other.rcc"))},
    };
    // list.txt is written before the cases, so the sheet case can fail only on the missing
    // resource file.
    QFile list(elsewhere.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Am (X 0 2 2 1 0)\n");
    list.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result = run(chordbase, c.arguments, elsewhere.path());
        // Exit code 2 and an error naming the given path show that the option was used instead of
        // the installed data.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.named)) << result.err.toStdString();
    }
}

TEST(BuildFolder, ChordbaseFindsTheBaseBesideItselfFromAnyFolder)
{
    // CHORDBASE_TOOL is the tool in the build folder, which must find its base beside itself
    // rather than in the working folder.
    expectChordbaseFindsItsData(QStringLiteral(CHORDBASE_TOOL));
}

} // namespace
} // namespace strunova::installtest
