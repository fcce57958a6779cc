#include "tools/chordbase/commands.h"

#include <cstdio>

namespace chordbase {

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{
        {"generate", "[--output FILE]", "записать базу аккордов (в FILE или на стандартный вывод)", runGenerate},
        {"check", "FILE", "проверить каждую строку базы; код 1, если есть ошибки", runCheck},
        {"find", "FILE ROOT KIND BASS [VARIANT]", "найти аккорд, как кнопка «Найти» (и кнопка варианта)", runFind},
        {"tab", "FILE \"X 0 2 2 1 0\"", "найти аккорд по табулатуре (струны 6..1)", runTab},
        {"rank", "ROOT KIND BASS", "все аппликатуры аккорда с их трудностью; варианты базы помечены", runRank},
        {"name", "\"3 0 2 2 1 0\" [--base FILE]",
         "назвать аппликатуру (струны 6..1): все прочтения аккордом с басом, обычные первыми, и где они в базе", runName},
        {"sheet", "LIST -o FILE.png|FILE.pdf [--base FILE] [--res FILE]",
         "составить лист аккордов из списка (по элементу в строке), как кнопка «печать»", runSheet, true},
    };
    return table;
}

void printOut(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void printError(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}

int usageError(const char *commandName, const QString &why)
{
    for (const Command &command : commands())
        if (QLatin1String(command.name) == QLatin1String(commandName))
            printError(QStringLiteral("chordbase %1: %2\nИспользование: chordbase %1 %3\n")
                           .arg(QLatin1String(command.name), why, QString::fromUtf8(command.arguments)));
    return ExitUsage;
}

} // namespace chordbase
