// The Debian package that `make package` builds: its file list, its
// declared dependencies, and the unpacked tree at work.
#include "install_checks.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova::installtest {
namespace {

// The package that ctest's setup step made with this build's CPack
// configuration, alone in its folder.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDir folder(QStringLiteral(TEST_PACKAGE_DIR));
        const QStringList debs = folder.entryList({QStringLiteral("strunova_*.deb")}, QDir::Files);
        ASSERT_EQ(debs.size(), 1) << "run through ctest, which builds the package first, in " TEST_PACKAGE_DIR;
        deb = folder.filePath(debs.first());
    }
    QString field(const QString &name) const
    {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, name}).out.trimmed();
    }

    QString deb;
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
    for (const char *package : {"libqt6widgets6", "libqt6printsupport6", "libfluidsynth3", "libpulse0", "libstdc++6",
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
} // namespace strunova::installtest
