#include "app/error_report.h"

#include "chords/error.h"

#include <QDebug>

namespace strunova {
namespace {

MessageSink &errorSink()
{
    static MessageSink current;
    return current;
}

MessageSink &messageSink()
{
    static MessageSink current;
    return current;
}

} // namespace

void setErrorSink(MessageSink sink)
{
    errorSink() = std::move(sink);
}

void reportError(const QString &message)
{
    if (errorSink())
        errorSink()(message);
    else
        qWarning().noquote() << message;
}

void setMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

void showMessage(const QString &text)
{
    if (messageSink())
        messageSink()(text);
    else
        qInfo().noquote() << text;
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Error &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace strunova
