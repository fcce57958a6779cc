/*
 * Writes text to standard output or standard error as UTF-8, and prints a command's usage error,
 * found by name in the command table.
 */
#include "tools/chordbase/commands.h"

#include <cstdio>

namespace chordbase {

void printOut(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void printError(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}


// Prints once for each command whose name matches, so an unknown name prints nothing. The result
// is ExitUsage either way.
int usageError(const char *commandName, const QString &why)
{
    for (const Command &command : commands())
        if (QLatin1String(command.name) == QLatin1String(commandName))
            printError(QStringLiteral("chordbase %1: %2\nИспользование: chordbase %1 %3\n")
                           .arg(QLatin1String(command.name), why, QString::fromUtf8(command.arguments)));
    return ExitUsage;
}

} // namespace chordbase
