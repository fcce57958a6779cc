/*
 * Keeps one process-wide sink in a function-local static. reportError hands each message to that
 * sink, or, when none is set, shows a critical message box over the active window. runHandler
 * turns an Error or std::exception escaping a handler into such a report.
 */
#include "app/error_report.h"

#include "app/application_title.h"
#include "chords/error.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace strunova {
namespace {

ErrorSink &sink()
{
    static ErrorSink current;
    return current;
}

} // namespace

void setErrorSink(ErrorSink newSink)
{
    sink() = std::move(newSink);
}

void reportError(const QString &message)
{
    if (sink()) {
        sink()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, message);
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Error &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        // Exceptions of any other type are not caught here and leave runHandler.
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace strunova
