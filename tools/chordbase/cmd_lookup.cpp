#include "tools/chordbase/commands.h"
#include "tools/chordbase/terminal_view.h"
#include "tools/chordbase/tuning_option.h"

#include "chords/chord_base.h"
#include "chords/error.h"

namespace chordbase {
namespace {

// Loads the base as the program does; lines that fail the load check are
// left out, and said so on stderr.
bool loadBase(const char *commandName, const QString &path, strunova::TChordBase &base)
{
    try {
        base.load(path);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase %1: %2\n").arg(QLatin1String(commandName), error.message()));
        return false;
    }
    if (!base.problems().empty())
        printError(base.problemsReport(path) + u'\n');
    return true;
}

// Step 3 of a lookup that takes a fresh selection: the buttons go, the labels
// say nothing was found until a line matches.
void resetDisplay(TerminalView &view)
{
    view.hideVariantButtons();
    view.showFailure(strunova::NoChordText);
}

int finish(const TerminalView &view)
{
    printOut(view.report());
    return view.found() ? ExitOk : ExitProblems;
}

// The base named by "--base FILE" or, in the older form, by the first
// argument; else the program's own base. False when --base has no file.
bool takeBasePath(QStringList &arguments, bool (*namesFileFirst)(const QStringList &), QString &path)
{
    if (!takeOption(arguments, QStringLiteral("--base"), path))
        return false;
    if (path.isEmpty() && namesFileFirst(arguments))
        path = arguments.takeFirst();
    if (path.isEmpty())
        path = programDataFile(QStringLiteral("base.zarnik"));
    return true;
}

// "find FILE ROOT KIND BASS [VARIANT]": one argument more, the first no note.
bool findNamesFileFirst(const QStringList &arguments)
{
    return (arguments.size() == 4 || arguments.size() == 5) && parseNote(arguments[0]) < 0;
}

// "tab FILE TAB".
bool tabNamesFileFirst(const QStringList &arguments)
{
    return arguments.size() == 2;
}

} // namespace

int runFind(const QStringList &given)
{
    QStringList arguments = given;
    const TuningChoice tuning = takeTuning(arguments, "find");
    if (!tuning.understood)
        return ExitUsage;
    QString basePath;
    if (!takeBasePath(arguments, findNamesFileFirst, basePath))
        return usageError("find", QStringLiteral("после --base нужно имя файла"));
    if (arguments.size() != 3 && arguments.size() != 4)
        return usageError("find", QStringLiteral("нужны тоника, вид, бас и, если нужно, номер варианта"));
    const int root = parseNote(arguments[0]);
    const int bass = parseNote(arguments[2]);
    if (root < 0)
        return usageError("find", QStringLiteral("'%1' не нота").arg(arguments[0]));
    if (bass < 0)
        return usageError("find", QStringLiteral("'%1' не нота").arg(arguments[2]));
    // The Latin M stands for the major kind, which the base writes in Cyrillic.
    const QString kind = arguments[1] == QStringLiteral("M") ? strunova::MajorKind : arguments[1];
    int variant = 1;
    if (arguments.size() == 4) {
        bool ok = false;
        variant = arguments[3].toInt(&ok);
        if (!ok || variant < 1 || variant > strunova::VariantButtonCount)
            return usageError("find", QStringLiteral("номер варианта '%1' не 1..8").arg(arguments[3]));
    }
    if (tuning.other) {
        const int kindIndex = strunova::kindIndex(kind);
        if (kindIndex < 0)
            return usageError("find", QStringLiteral("нет вида '%1'").arg(arguments[1]));
        return findOnInstrument(*tuning.other, {root, kindIndex, bass}, variant);
    }
    strunova::TChordBase base;
    if (!loadBase("find", basePath, base))
        return ExitUsage;

    TerminalView view;
    strunova::TChordSelection selection{QString::number(root), kind, QString::number(bass)};
    try {
        // "Найти" first, then the variant button, as a user gets there.
        resetDisplay(view);
        strunova::lookUp(base, selection, 1, std::nullopt, view);
        if (variant != 1)
            strunova::lookUp(base, selection, static_cast<quint8>(variant), std::nullopt, view);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase find: %1\n").arg(error.message()));
    }
    return finish(view);
}

int runTab(const QStringList &given)
{
    QStringList arguments = given;
    const TuningChoice tuning = takeTuning(arguments, "tab");
    if (!tuning.understood)
        return ExitUsage;
    QString basePath;
    if (!takeBasePath(arguments, tabNamesFileFirst, basePath))
        return usageError("tab", QStringLiteral("после --base нужно имя файла"));
    if (arguments.size() != 1)
        return usageError("tab", QStringLiteral("нужна табулатура в кавычках, струны 6..1"));
    if (tuning.other)
        return tabOnInstrument(*tuning.other, arguments[0]);
    strunova::TChordBase base;
    if (!loadBase("tab", basePath, base))
        return ExitUsage;

    TerminalView view;
    strunova::TChordSelection selection;
    try {
        resetDisplay(view);
        strunova::lookUp(base, selection, 0, strunova::Fingering::fromTablature(arguments[0], strunova::standardGuitar()),
                         view);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase tab: %1\n").arg(error.message()));
    }
    return finish(view);
}

} // namespace chordbase
