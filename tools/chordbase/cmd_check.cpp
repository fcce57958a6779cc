/*
 * Checks a chord base file against the base rules, or against one instrument's rules when --tuning
 * is given. The file's bytes are decoded as Windows-1251 and split into lines. Each problem is
 * printed as "file:line: reason", or as "file: reason" when it has no line number. A count of
 * lines and problems ends the output.
 */
#include "tools/chordbase/commands.h"
#include "tools/chordbase/tuning_option.h"

#include "chordgen/base_rules.h"
#include "chords/chord_base.h"
#include "chords/codepage.h"

#include <QFile>

namespace chordbase {

int runCheck(const QStringList &options)
{
    QStringList given = options;
    const TuningChoice tuning = takeTuning(given, "check");
    if (!tuning.understood)
        return ExitUsage;
    if (given.size() > 1)
        return usageError("check", QStringLiteral("нужен один файл"));
    // A tuned table has no default file, so only the plain base check may fall back to the
    // program's base.
    if (tuning.other && given.isEmpty())
        return usageError("check", QStringLiteral("с --tuning нужен файл таблицы (chordbase generate --tuning)"));
    // Without a file: the base the program reads.
    const QStringList arguments = given.isEmpty() ? QStringList{programDataFile(QStringLiteral("base.zarnik"))} : given;
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("chordbase check: не удалось открыть %1: %2\n").arg(arguments[0], file.errorString()));
        return ExitUsage;
    }
    const QStringList lines = strunova::splitBaseLines(strunova::decodeWindows1251(file.readAll()));
    const std::vector<strunova::RuleProblem> problems = tuning.other ? strunova::checkInstrumentLines(*tuning.other, lines)
                                                                     : strunova::checkChordBaseLines(lines);
    for (const strunova::RuleProblem &problem : problems) {
        // A line number of zero or below marks a problem of the whole file.
        if (problem.lineNumber > 0)
            printOut(QStringLiteral("%1:%2: %3\n").arg(arguments[0]).arg(problem.lineNumber).arg(problem.reason));
        else
            printOut(QStringLiteral("%1: %2\n").arg(arguments[0], problem.reason));
    }
    if (problems.empty()) {
        printOut(QStringLiteral("%1: строк %2, ошибок нет\n").arg(arguments[0]).arg(lines.size()));
        return ExitOk;
    }
    // For 120 lines with 2 problems this prints "строк 120, ошибок 2" and exits with ExitProblems,
    // which is kept apart from the usage errors returned earlier.
    printOut(QStringLiteral("%1: строк %2, ошибок %3\n").arg(arguments[0]).arg(lines.size()).arg(problems.size()));
    return ExitProblems;
}

} // namespace chordbase
