// The installation as a user gets it: `cmake --install` into a scratch
// prefix and the Debian package that `make package` builds, checked for
// their files, their desktop metadata and their dependencies, and the
// installed chordbase run from a folder that holds none of its data.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun run(const QString &program, const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(300000)) {
        result.err = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

const QString AppId = QStringLiteral("org.strunova.Strunova");
const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Every file an installation must hold, relative to its prefix.
QStringList expectedFiles()
{
    QStringList files{
        QStringLiteral("bin/strunova"),
        QStringLiteral("bin/chordbase"),
        QStringLiteral("share/strunova/base.zarnik"),
        QStringLiteral("share/strunova/res.rcc"),
        QStringLiteral("share/strunova/CALIBRI.TTF"),
        QStringLiteral("share/strunova/Skins/Winter/skin.qss"),
        QStringLiteral("share/strunova/Skins/Night/skin.qss"),
        QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
    };
    for (const int size : IconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/strunova.png").arg(size);
    return files;
}

// Looks up A minor with the installed chordbase, started from an empty
// folder so that nothing is found by accident in the working folder.
void expectChordbaseFindsItsData(const QString &chordbase)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const ToolRun find = run(chordbase, {QStringLiteral("find"), QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A")},
                         elsewhere.path());
    EXPECT_EQ(find.exitCode, 0) << find.err.toStdString();
    EXPECT_TRUE(find.out.contains(QStringLiteral("Аккорд:      Am\n"))) << find.out.toStdString();
    EXPECT_TRUE(find.out.contains(QStringLiteral("Табулатура:  X 0 2 2 1 0\n")));
}

class Installation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(prefix->isValid());
        const ToolRun install = run(QStringLiteral(CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), prefix->path()});
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    }
    static void TearDownTestSuite() { prefix.reset(); }
    void SetUp() override { ASSERT_TRUE(prefix && prefix->isValid()); }
    static QString installed(const QString &path) { return prefix->filePath(path); }

    static inline std::unique_ptr<QTemporaryDir> prefix;
};

TEST_F(Installation, LaysTheProgramOutAsLinuxProgramsAre)
{
    for (const QString &file : expectedFiles())
        EXPECT_TRUE(QFileInfo(installed(file)).isFile()) << "missing " << file.toStdString();
    for (const char *program : {"bin/strunova", "bin/chordbase"})
        EXPECT_TRUE(QFileInfo(installed(QString::fromUtf8(program))).isExecutable()) << program;
    for (const int size : IconSizes)
        EXPECT_EQ(QImage(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/strunova.png").arg(size))).size(),
                  QSize(size, size));

    // Nothing outside bin/ and share/, and no settings: they are the user's.
    EXPECT_EQ(QDir(prefix->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("bin"), QStringLiteral("share")}));
    QDirIterator all(prefix->path(), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext())
        EXPECT_NE(QFileInfo(all.next()).fileName(), QStringLiteral("config.ini")) << all.filePath().toStdString();
}

TEST_F(Installation, DesktopEntryAndMetainfoPassTheirValidators)
{
    const ToolRun metainfo = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              installed(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"))});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString() << metainfo.err.toStdString();
    const ToolRun desktop = run(QStringLiteral("desktop-file-validate"),
                            {installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"))});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.err.toStdString();
    EXPECT_TRUE(desktop.out.isEmpty()) << desktop.out.toStdString(); // not even a hint
}

TEST_F(Installation, ChordbaseFindsTheBaseAndPicturesFromAnyFolder)
{
    const QString chordbase = installed(QStringLiteral("bin/chordbase"));
    expectChordbaseFindsItsData(chordbase);

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const ToolRun tab = run(chordbase, {QStringLiteral("tab"), QStringLiteral("X 0 2 2 1 0")}, elsewhere.path());
    EXPECT_EQ(tab.exitCode, 0) << tab.err.toStdString();
    const ToolRun check = run(chordbase, {QStringLiteral("check")}, elsewhere.path());
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.startsWith(installed(QStringLiteral("share/strunova/base.zarnik"))));

    // The sheet needs the pictures as well.
    QFile list(elsewhere.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Am (X 0 2 2 1 0)\n");
    list.close();
    const ToolRun sheet = run(chordbase, {QStringLiteral("sheet"), list.fileName(), QStringLiteral("-o"), QStringLiteral("sheet.png")},
                          elsewhere.path());
    EXPECT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    EXPECT_EQ(QImage(elsewhere.filePath(QStringLiteral("sheet.png"))).size(), QSize(800, 1120));
}

TEST_F(Installation, BaseAndResOptionsStillOverride)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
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
    QFile list(elsewhere.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Am (X 0 2 2 1 0)\n");
    list.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun result = run(chordbase, c.arguments, elsewhere.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.named)) << result.err.toStdString();
    }
}

TEST(BuildFolder, ChordbaseFindsTheBaseBesideItselfFromAnyFolder)
{
    expectChordbaseFindsItsData(QStringLiteral(CHORDBASE_TOOL));
}

// The package is built once for all its tests, into a scratch folder.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        work = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(work->isValid());
        const ToolRun cpack = run(QStringLiteral(CPACK_COMMAND),
                              {QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake"),
                               QStringLiteral("-B"), work->path()});
        ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
        const QStringList debs = QDir(work->path()).entryList({QStringLiteral("strunova_*.deb")}, QDir::Files);
        ASSERT_EQ(debs.size(), 1) << cpack.out.toStdString();
        deb = work->filePath(debs.first());
    }
    static void TearDownTestSuite() { work.reset(); }
    void SetUp() override { ASSERT_FALSE(deb.isEmpty()); }
    static QString field(const QString &name)
    {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, name}).out.trimmed();
    }

    static inline std::unique_ptr<QTemporaryDir> work;
    static inline QString deb;
};

TEST_F(DebianPackage, HoldsTheInstallationUnderUsr)
{
    const ToolRun contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    ASSERT_EQ(contents.exitCode, 0) << contents.err.toStdString();
    for (const QString &file : expectedFiles())
        EXPECT_TRUE(contents.out.contains(QStringLiteral(" ./usr/") + file + u'\n')) << "missing " << file.toStdString();
    EXPECT_FALSE(contents.out.contains(QStringLiteral("./usr/lib/")));
    EXPECT_FALSE(contents.out.contains(QStringLiteral("config.ini")));
    // Owned by root, as files a package installs are.
    EXPECT_FALSE(contents.out.contains(QRegularExpression(QStringLiteral("^\\S+ (?!root/root)"),
                                                          QRegularExpression::MultilineOption)))
        << contents.out.toStdString();
}

TEST_F(DebianPackage, DeclaresWhatTheProgramNeedsAtRunTime)
{
    EXPECT_EQ(field(QStringLiteral("Package")), QStringLiteral("strunova"));
    EXPECT_FALSE(field(QStringLiteral("Version")).isEmpty());
    EXPECT_FALSE(field(QStringLiteral("Maintainer")).isEmpty());
    const QString depends = field(QStringLiteral("Depends"));
    // Read from the binaries, then the ones the program loads by name.
    for (const char *package : {"libqt6widgets6", "libqt6printsupport6", "libfluidsynth3", "libstdc++6",
                                "qt6-qpa-plugins", "timgm6mb-soundfont | sf2-soundfont-gm", "fonts-liberation2",
                                "fonts-urw-base35", "fonts-dejavu-core"})
        EXPECT_TRUE(depends.contains(QString::fromUtf8(package))) << package << " not in: " << depends.toStdString();
}

TEST_F(DebianPackage, UnpackedItRunsFromItsOwnTree)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ToolRun unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    expectChordbaseFindsItsData(root.filePath(QStringLiteral("usr/bin/chordbase")));
}

} // namespace
