/*
 * Routes notices to an installed sink or, when none is set, to an information box over the active
 * window.
 */
#include "print/message_box.h"

#include "app/application_title.h"

#include <QApplication>
#include <QMessageBox>

namespace strunova {
namespace {

MessageSink &sink()
{
    // A function-local static, so the sink exists on first use from any caller.
    static MessageSink current;
    return current;
}

} // namespace

void setMessageSink(MessageSink newSink)
{
    sink() = std::move(newSink);
}

void showMessage(const QString &text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    QString shown = text;
    // Replaces CRLF first, then any lone CR, so "a\r\nb" gives one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox::information(QApplication::activeWindow(), ApplicationTitle, shown);
}

} // namespace strunova
