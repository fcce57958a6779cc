#pragma once

// The commands of the chordbase tool. A command is one function in its own
// file plus one line in the table in commands.cpp.

#include <QString>
#include <QStringList>

#include <vector>

namespace chordbase {

struct Command {
    const char *name;
    const char *arguments; // shown after the name in the usage text
    const char *summary;
    // Runs the command with the arguments after its name; returns the exit code.
    int (*run)(const QStringList &arguments);
    // Draws pictures or prints: runs under a GUI application (offscreen
    // unless a platform is asked for) instead of a core one.
    bool draws = false;
};

const std::vector<Command> &commands();

// Exit codes shared by the commands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitProblems = 1; // the command ran and found problems or nothing
inline constexpr int ExitUsage = 2;    // wrong arguments or an unreadable file

// Output for the terminal, UTF-8.
void printOut(const QString &text);
void printError(const QString &text);
// Prints the command's usage line to stderr and returns ExitUsage.
int usageError(const char *commandName, const QString &why);

int runGenerate(const QStringList &arguments);
int runCheck(const QStringList &arguments);
int runFind(const QStringList &arguments);
int runTab(const QStringList &arguments);
int runRank(const QStringList &arguments);
int runName(const QStringList &arguments);
int runSheet(const QStringList &arguments);

} // namespace chordbase
