#pragma once

// What the installation tests and the package tests share: running a tool,
// the files an installation holds, and the installed chordbase at work.
#include <QString>
#include <QStringList>

namespace strunova::installtest {

struct ToolRun {
    int exitCode = -1; // -1: did not start, crashed or timed out
    QString out;
    QString err;
};

ToolRun run(const QString &program, const QStringList &arguments, const QString &workingFolder = QString());

inline const QString AppId = QStringLiteral("org.strunova.Strunova");
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Every file an installation must hold, relative to its prefix.
QStringList expectedFiles();

// Looks up A minor with this chordbase, started from an empty folder so
// that nothing is found by accident in the working folder.
void expectChordbaseFindsItsData(const QString &chordbase);

} // namespace strunova::installtest
