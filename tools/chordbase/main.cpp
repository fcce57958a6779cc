// chordbase: writes, checks and searches the chord base from the terminal.
#include "tools/chordbase/commands.h"
#include "tools/chordbase/tuning_option.h"

#include "chords/chord_record.h"

#include <QGuiApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// A terminal tool shows its own messages only: Qt's notes on the session it
// runs in ("XDG_RUNTIME_DIR not set", a font without OpenType tables for a
// script) say nothing about the chords, and are left out. Qt's critical
// and fatal messages still reach the terminal.
void keepQtNotesOut(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

QString usage()
{
    QString text = QStringLiteral("Использование: chordbase КОМАНДА [АРГУМЕНТЫ]\n\nКоманды:\n");
    for (const chordbase::Command &command : chordbase::commands())
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), QString::fromUtf8(command.arguments),
                         QString::fromUtf8(command.summary));
    const QStringList &notes = strunova::sharpNoteNames();
    QStringList kinds = strunova::chordKinds();
    kinds.first() += QStringLiteral(" (или латинская M)");
    text += QStringLiteral("\nROOT и BASS: %1 (или Db, Eb, Gb, Ab, Bb, или номер 0..11).\nKIND: %2.\n")
                .arg(notes.join(u' '), kinds.join(u' '));
    text += chordbase::tuningUsage();
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(keepQtNotesOut);
    // Commands that draw need fonts and pictures, which a GUI application
    // brings; the others stay free of any display.
    bool draws = false;
    for (const chordbase::Command &command : chordbase::commands())
        draws = draws || (argc > 1 && qstrcmp(argv[1], command.name) == 0 && command.draws);
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QStringLiteral("--help") || arguments.first() == QStringLiteral("-h")) {
        chordbase::printOut(usage());
        return arguments.isEmpty() ? chordbase::ExitUsage : chordbase::ExitOk;
    }
    const QString name = arguments.takeFirst();
    for (const chordbase::Command &command : chordbase::commands())
        if (name == QLatin1String(command.name))
            return command.run(arguments);
    chordbase::printError(QStringLiteral("chordbase: неизвестная команда '%1'\n\n").arg(name) + usage());
    return chordbase::ExitUsage;
}
