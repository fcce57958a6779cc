#include "tools/chordbase/commands.h"

#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/error.h"
#include "print/page_printer.h"
#include "print/print_list.h"
#include "print/sheet_composer.h"
#include "print/sheet_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace chordbase {
namespace {

struct SheetArguments {
    QString list;
    QString output;
    QString base = programDataFile(QStringLiteral("base.zarnik"));
    QString resources = programDataFile(QStringLiteral("res.rcc"));
};

// "Am (X 0 2 2 1 0)": a name, a blank, six tokens in parentheses.
bool isPrintItem(const QString &line)
{
    static const QRegularExpression item(QStringLiteral("^[^()]+ \\((?:[^ ()]+ ){5}[^ ()]+\\)$"));
    return line == strunova::GapItem || item.match(line).hasMatch();
}

// Reads the list file: one item per line, blank lines skipped. Prints what
// is wrong and returns false when the file cannot serve as a sheet.
bool readItems(const QString &path, QStringList &items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("chordbase sheet: не удалось открыть %1: %2\n").arg(path, file.errorString()));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    if (utf8.hasError()) {
        printError(QStringLiteral("chordbase sheet: %1: текст не в кодировке UTF-8\n").arg(path));
        return false;
    }
    bool readable = true;
    const QStringList lines = strunova::splitBaseLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        if (!isPrintItem(line)) {
            printError(QStringLiteral("%1:%2: не элемент списка печати: «%3» (нужно, например, «Am (X 0 2 2 1 0)» или «%4»)\n")
                           .arg(path)
                           .arg(i + 1)
                           .arg(line, strunova::GapItem));
            readable = false;
            continue;
        }
        items << line;
    }
    if (readable && items.size() > strunova::MaxPrintItems) {
        printError(QStringLiteral("chordbase sheet: %1: элементов %2, а на лист помещается %3\n")
                       .arg(path)
                       .arg(items.size())
                       .arg(strunova::MaxPrintItems));
        return false;
    }
    return readable;
}

// Writes the PDF beside its final place first, so a failed print never
// leaves a half-written file under the asked name.
void writePdf(const QImage &page, const QString &path)
{
    QTemporaryFile partial(QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral(".sheet-XXXXXX.pdf")));
    if (!partial.open())
        throw strunova::Error(QStringLiteral("не удалось создать файл рядом с %1: %2").arg(path, partial.errorString()));
    partial.close();
    QPrinter printer(QPrinter::HighResolution);
    strunova::usePdfOutput(printer, partial.fileName());
    strunova::printSheet(printer, page);
    QFile::remove(path);
    if (!QFile::rename(partial.fileName(), path))
        throw strunova::Error(QStringLiteral("не удалось записать %1").arg(path));
    partial.setAutoRemove(false);
    // The temporary file was private to its owner; the sheet is an ordinary file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
}

void writePng(const QImage &page, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !page.save(&file, "PNG") || !file.commit())
        throw strunova::Error(QStringLiteral("не удалось записать %1: %2").arg(path, file.errorString()));
}

} // namespace

int runSheet(const QStringList &arguments)
{
    SheetArguments args;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool takesValue = argument == QStringLiteral("-o") || argument == QStringLiteral("--output")
                                || argument == QStringLiteral("--base") || argument == QStringLiteral("--res");
        if (takesValue) {
            if (i + 1 >= arguments.size())
                return usageError("sheet", QStringLiteral("после %1 нужно имя файла").arg(argument));
            QString &target = argument == QStringLiteral("--base") ? args.base
                              : argument == QStringLiteral("--res") ? args.resources
                                                                     : args.output;
            target = arguments[++i];
        } else if (args.list.isEmpty()) {
            args.list = argument;
        } else {
            return usageError("sheet", QStringLiteral("лишний аргумент '%1'").arg(argument));
        }
    }
    if (args.list.isEmpty())
        return usageError("sheet", QStringLiteral("нужен файл списка"));
    if (args.output.isEmpty())
        return usageError("sheet", QStringLiteral("нужен выходной файл: -o FILE.png или -o FILE.pdf"));
    const QString format = QFileInfo(args.output).suffix().toLower();
    if (format != QStringLiteral("png") && format != QStringLiteral("pdf"))
        return usageError("sheet", QStringLiteral("выходной файл должен оканчиваться на .png или .pdf"));

    QStringList items;
    if (!readItems(args.list, items))
        return ExitUsage;

    strunova::TChordBase base;
    strunova::ResourceLibrary resources;
    try {
        base.load(args.base);
        resources.load(args.resources);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase sheet: %1\n").arg(error.message()));
        return ExitUsage;
    }
    const QString problems = base.problemsReport(args.base);
    if (!problems.isEmpty())
        printError(problems + u'\n');

    QSet<QString> tabs;
    for (const auto &entry : base.entries())
        tabs.insert(entry.record.tab);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] != strunova::GapItem && !tabs.contains(strunova::itemLookupKey(items[i])))
            printError(QStringLiteral("%1: элемент %2 «%3»: такой табулатуры в базе нет, клетка останется без рисунка\n")
                           .arg(args.list)
                           .arg(i + 1)
                           .arg(items[i]));
    }

    try {
        strunova::SheetComposer composer(resources, base);
        composer.ComposeSheet(strunova::PlainItemList(items), nullptr, false);
        if (format == QStringLiteral("png"))
            writePng(composer.page(), args.output);
        else
            writePdf(composer.page(), args.output);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase sheet: %1\n").arg(error.message()));
        return ExitProblems;
    }
    printOut(QStringLiteral("%1: элементов %2, лист записан в %3\n").arg(args.list).arg(items.size()).arg(args.output));
    return ExitOk;
}

} // namespace chordbase
