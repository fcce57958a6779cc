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

// The tool's commands; the build's base generator has a table of its own
// holding GenerateCommand alone.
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

// The program's own copy of a data file ("base.zarnik", "res.rcc"), looked
// for as the program looks for its folder: beside chordbase, then in the
// installation's share folder. Whatever the working folder is.
QString programDataFile(const QString &name);

// Takes "OPTION VALUE" out of arguments and stores VALUE; arguments without
// the option are left alone. False when the option has no value after it.
bool takeOption(QStringList &arguments, const QString &option, QString &value);

int runGenerate(const QStringList &arguments);
extern const Command GenerateCommand;
int runCheck(const QStringList &arguments);
int runFind(const QStringList &arguments);
int runTab(const QStringList &arguments);
int runRank(const QStringList &arguments);
int runChord(const QStringList &arguments);
int runName(const QStringList &arguments);
int runSheet(const QStringList &arguments);
int runSong(const QStringList &arguments);

} // namespace chordbase
