#include "tools/chordbase/commands.h"

namespace chordbase {

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{
        GenerateCommand,
        {"check", "FILE", "проверить каждую строку базы; код 1, если есть ошибки", runCheck},
        {"find", "FILE ROOT KIND BASS [VARIANT]", "найти аккорд, как кнопка «Найти» (и кнопка варианта)", runFind},
        {"tab", "FILE \"X 0 2 2 1 0\"", "найти аккорд по табулатуре (струны 6..1)", runTab},
        {"rank", "ROOT KIND BASS", "все аппликатуры аккорда с их трудностью; варианты базы помечены", runRank},
        {"sheet", "LIST -o FILE.png|FILE.pdf [--base FILE] [--res FILE]",
         "составить лист аккордов из списка (по элементу в строке), как кнопка «печать»", runSheet, true},
    };
    return table;
}

} // namespace chordbase
