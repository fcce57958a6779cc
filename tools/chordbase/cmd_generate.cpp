#include "tools/chordbase/commands.h"

#include "chordgen/base_rules.h"
#include "chordgen/voicing_source.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace chordbase {

const Command GenerateCommand{"generate", "[--tuning СТРОЙ] [--output FILE]",
                              "записать базу аккордов (в FILE или на стандартный вывод); с --tuning — всю таблицу "
                              "аккордов другого инструмента или строя в том же формате, по знаку и строке маски на "
                              "струну",
                              runGenerate};

int runGenerate(const QStringList &arguments)
{
    // The build runs this command alone (strunova_basegen), so it reads its
    // two options itself rather than through the other commands' helpers.
    QString outputPath;
    std::optional<strunova::Instrument> instrument;
    for (int i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return usageError("generate", QStringLiteral("после %1 нужно значение").arg(arguments[i]));
        if (arguments[i] == QStringLiteral("--output") && outputPath.isEmpty()) {
            outputPath = arguments[i + 1];
        } else if (arguments[i] == QStringLiteral("--tuning") && !instrument) {
            QString problem;
            instrument = strunova::parseTuning(arguments[i + 1], &problem);
            if (!instrument) {
                printError(QStringLiteral("Строй не понят: %1\n").arg(problem));
                return ExitUsage;
            }
        } else {
            return usageError("generate", QStringLiteral("лишние аргументы"));
        }
    }

    // An instrument whose book is the base (the standard guitar, named or
    // not) writes the base itself.
    const QByteArray bytes = instrument && !strunova::VoicingSource::keepsBookLines(*instrument)
                                 ? strunova::chordBaseBytes(strunova::instrumentTableLines(*instrument))
                                 : strunova::generateChordBase();
    if (outputPath.isEmpty()) {
        if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) != static_cast<size_t>(bytes.size())
            || std::fflush(stdout) != 0) {
            printError(QStringLiteral("chordbase generate: не удалось записать на стандартный вывод\n"));
            return ExitUsage;
        }
        return ExitOk;
    }
    // A base that has not changed is left alone, so the build does not
    // redraw every picture made from it.
    QFile existing(outputPath);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return ExitOk;
    existing.close();
    // Written beside the target and renamed over it, so a failure never
    // leaves half a base behind.
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printError(QStringLiteral("chordbase generate: не удалось записать %1: %2\n").arg(outputPath, file.errorString()));
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace chordbase
