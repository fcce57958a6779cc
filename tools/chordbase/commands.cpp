/*
 * Holds the command table that main uses to find commands and to build the usage text, in table
 * order. It also holds two helpers shared by the commands: locating the program's data files and
 * removing an option with its value from the argument list. Only sheet and song set the draws
 * flag, which makes main start a GUI application for them.
 */
#include "tools/chordbase/commands.h"

#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace chordbase {

const std::vector<Command> &commands()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. The trailing true marks sheet and song as drawing commands.
    static const std::vector<Command> table{
        GenerateCommand,
        {"check", "[--tuning СТРОЙ] [FILE]",
         "проверить каждую строку базы (с --tuning — таблицы инструмента из generate --tuning); код 1, если есть ошибки",
         runCheck},
        {"find", "[--base FILE] ROOT KIND BASS [VARIANT]", "найти аккорд, как кнопка «Найти» (и кнопка варианта)", runFind},
        {"tab", "[--base FILE] \"X 0 2 2 1 0\"", "найти аккорд по табулатуре (струны 6..1)", runTab},
        {"rank", "ROOT KIND BASS", "все аппликатуры аккорда с их трудностью; варианты базы помечены", runRank},
        {"chord", "SYMBOL",
         "то же для аккорда, как его пишут в песнях (C11, F#m7b5, Dsus2/F#, Hm); код 2, если это не аккорд или его "
         "нет в базе",
         runChord},
        {"name", "\"3 0 2 2 1 0\" [--base FILE]",
         "назвать аппликатуру (струны 6..1): все прочтения аккордом с басом, обычные первыми, и где они в базе", runName},
        {"sheet", "LIST|SONG.cho -o FILE.png|FILE.pdf [--base FILE] [--res FILE] [--names США|Европа|Рус] [--flats] "
         "[--transpose N] [--capo K|auto] [--b natural|flat|auto] [--tuning СТРОЙ]",
         "составить лист аккордов из списка (по элементу в строке), как кнопка «печать», или из песни ChordPro "
         "(.cho, .crd, .chopro, .chordpro, .pro): её аккорды в [скобках], по первому появлению; --transpose сдвигает "
         "их на N полутонов, --capo даёт аппликатуры с каподастром на ладу K, --capo auto подбирает лад; --b говорит, "
         "что значит B без H: natural — си, flat — си-бемоль, auto (по умолчанию) — как ложатся аккорды песни; "
         "--tuning рисует аккорды для другого инструмента или строя",
         runSheet, true},
        {"song", "SONG.cho... -o FILE.pdf [--base FILE] [--res FILE] [--names США|Европа|Рус] [--flats] "
         "[--transpose N] [--capo K|auto] [--b natural|flat|auto] [--tuning СТРОЙ]",
         "напечатать песню ChordPro со словами: название, исполнитель, тональность и каподастр, рисунки её аккордов и "
         "текст с аккордами над слогами; несколько песен — песенник с содержанием, каждая с новой страницы; "
         "аккорды читаются и называются, как в «sheet»",
         runSong, true},
    };
    return table;
}

QString programDataFile(const QString &name)
{
    // Resolved from the executable's folder, so the working folder does not matter.
    // applicationDirPath needs the application object to exist already.
    const strunova::ProgramFolder folder = strunova::findProgramFolder(QCoreApplication::applicationDirPath());
    return QDir(folder.path).filePath(name);
}

bool takeOption(QStringList &arguments, const QString &option, QString &value)
{
    // Only the first occurrence is taken; a repeated option stays in the list. An absent option
    // returns true and leaves value untouched.
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return true;
    // An option in last place returns false and leaves the list unchanged.
    if (at + 1 >= arguments.size())
        return false;
    value = arguments[at + 1];
    // Removes the option and its value: ["a","--base","x.z","b"] becomes ["a","b"], with value
    // "x.z".
    arguments.remove(at, 2);
    return true;
}

} // namespace chordbase
