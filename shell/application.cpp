#include "shell/application.h"

#include "app/error_report.h"
#include "chords/error.h"
#include "shell/message_boxes.h"

StrunovaApplication::StrunovaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Only the name: a display name would be appended to every window's
    // caption. The application's title is strunova::ApplicationTitle.
    setApplicationName(QStringLiteral("strunova"));
    strunova::installMessageBoxes();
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
