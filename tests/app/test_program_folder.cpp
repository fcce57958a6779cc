// Where the program finds its data: beside its binary, else in the
// installation's share folder, on fake trees of both kinds.
#include "app/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova {
namespace {

// A prefix with bin/ and share/strunova/; each may hold data files.
class FakeTree : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root with empty bin and share/strunova folders. A failed
    // ASSERT here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(binary()));
        ASSERT_TRUE(QDir().mkpath(shared()));
    }
    QString binary() const { return root.filePath(QStringLiteral("bin")); }
    QString shared() const { return root.filePath(QStringLiteral("share/strunova")); }
    // Opening for writing creates an empty file; the QFile closes it on leaving scope.
    static void touch(const QString &folder, const QString &name)
    {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // QTemporaryDir deletes the whole tree when the fixture is destroyed.
    QTemporaryDir root;
};

TEST_F(FakeTree, DataBesideTheBinaryComesFirstThenTheShareFolder)
{
    enum Place { Nowhere, Beside, Shared, Both };
    const struct Case {
        const char *name;
        QString file;
        Place place;
        // Nowhere and Both describe where the file is placed; only Beside and Shared are expected
        // answers.
        Place expected; // Beside: the binary's folder, Shared: share/strunova
    } cases[] = {
        {"build folder or portable copy", QStringLiteral("base.zarnik"), Beside, Beside},
        {"installation", QStringLiteral("base.zarnik"), Shared, Shared},
        {"installation, pictures only", QStringLiteral("res.rcc"), Shared, Shared},
        {"a portable copy wins over an installation", QStringLiteral("res.rcc"), Both, Beside},
        {"nothing anywhere: where the program looked first", QStringLiteral("base.zarnik"), Nowhere, Beside},
        {"other files are no data", QStringLiteral("config.ini"), Shared, Beside},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one tree, so every file left by the previous case is removed from both
        // folders first; the folders themselves stay.
        for (const QString &folder : {binary(), shared()})
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                QFile::remove(QDir(folder).filePath(name));
        if (c.place == Beside || c.place == Both)
            touch(binary(), c.file);
        if (c.place == Shared || c.place == Both)
            touch(shared(), c.file);

        // The search starts from the binary's folder, as the program passes it.
        const ProgramFolder found = findProgramFolder(binary());
        // With no data anywhere the answer is the binary's folder. A config.ini in share/strunova
        // alone is not data, so the answer is the binary's folder there too.
        EXPECT_EQ(found.path, c.expected == Shared ? shared() : binary());
        // installed is true only when share/strunova was chosen.
        EXPECT_EQ(found.installed, c.expected == Shared);
    }
}

TEST_F(FakeTree, TheShareFolderIsNamedWithoutDotDot)
{
    touch(shared(), QStringLiteral("base.zarnik"));
    // A trailing separator, as a hand-made path may have.
    const ProgramFolder found = findProgramFolder(binary() + u'/');
    // The expected path is the fixture's own share path, so a path reached via bin/.. must come
    // back resolved to it.
    EXPECT_EQ(found.path, shared());
    EXPECT_FALSE(found.path.contains(QStringLiteral("..")));
}

TEST_F(FakeTree, AFolderNamedLikeADataFileIsNoData)
{
    // A directory beside the binary with a data file's name does not count, so the search goes on
    // to share/strunova.
    ASSERT_TRUE(QDir(binary()).mkdir(QStringLiteral("base.zarnik")));
    touch(shared(), QStringLiteral("base.zarnik"));
    EXPECT_EQ(findProgramFolder(binary()).path, shared());
}

} // namespace
} // namespace strunova
