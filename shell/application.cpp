#include "shell/application.h"

#include "app/error_report.h"
#include "chords/error.h"
#include "shell/message_boxes.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

StrunovaApplication::StrunovaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Only the name: a display name would be appended to every window's
    // caption. The application's title is strunova::ApplicationTitle.
    setApplicationName(QStringLiteral("strunova"));
    strunova::installMessageBoxes();
    // Qt's own dialogs (the file and print dialogs, their buttons) speak the
    // program's language. Without Qt's Russian translations installed they
    // stay in English and nothing else changes.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

bool StrunovaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const strunova::Error &error) {
        strunova::reportError(error.message());
    } catch (const std::exception &error) {
        strunova::reportError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
