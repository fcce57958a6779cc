/*
 * Helpers shared by the installation tests. run starts a program and waits for it, collecting the
 * exit code and both output streams. expectedFiles lists the paths an installed prefix must hold.
 * expectChordbaseFindsItsData runs a chordbase from an empty temporary folder and checks its A
 * minor output.
 */
#include "install_checks.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova::installtest {

ToolRun run(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ToolRun result;
    // Waits at most 300000 ms, five minutes. If the program fails to start or times out, err names
    // the program and the reason, and exitCode keeps its -1.
    if (!process.waitForFinished(300000)) {
        result.err = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    // A crash reports -1 instead of the exit code, which means nothing in that case.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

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
    // Adds one icon per size in IconSizes; for example, 48 gives
    // share/icons/hicolor/48x48/apps/strunova.png.
    for (const int size : IconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/strunova.png").arg(size);
    return files;
}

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

} // namespace strunova::installtest
