#include "tools/chordbase/commands.h"

#include "chordgen/base_rules.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace chordbase {

const Command GenerateCommand{"generate", "[--output FILE]",
                              "записать базу аккордов (в FILE или на стандартный вывод)", runGenerate};

int runGenerate(const QStringList &arguments)
{
    QString outputPath;
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--output"))
        outputPath = arguments[1];
    else if (!arguments.isEmpty())
        return usageError("generate", QStringLiteral("лишние аргументы"));

    const QByteArray bytes = strunova::generateChordBase();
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
