#pragma once

#include <QString>
#include <functional>

namespace strunova {

// Where the texts meant for the user go: errors (a failed handler, a missing
// file) and notices (a full list). The program sends both to message boxes
// (installMessageBoxes in the shell); tests install sinks that record them.
// With no sink a text goes to the log, so it is never lost.
using MessageSink = std::function<void(const QString &)>;

void setErrorSink(MessageSink sink);
void reportError(const QString &message);

void setMessageSink(MessageSink sink);
void showMessage(const QString &text);

// Runs one event handler. An error it raises is reported and ends the
// handler; the program goes on.
void runHandler(const std::function<void()> &handler);

} // namespace strunova
