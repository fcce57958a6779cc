/*
 * Points the error and message sinks at Qt's static message boxes, parented to whichever window is
 * active when the text arrives.
 */
#include "shell/message_boxes.h"

#include "app/application_title.h"
#include "app/error_report.h"

#include <QApplication>
#include <QMessageBox>

namespace strunova {
namespace {

// Texts from the chord base may carry Windows line breaks.
QString withPlainBreaks(QString text)
{
    // "\r\n" is replaced first so that a Windows break becomes one "\n" and not two; any lone "\r"
    // left over then becomes a break too.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

void installMessageBoxes()
{
    setErrorSink([](const QString &message) {
        QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, message);
    });
    setMessageSink([](const QString &text) {
        QMessageBox::information(QApplication::activeWindow(), ApplicationTitle,
                                 withPlainBreaks(text));
    });
}

} // namespace strunova
