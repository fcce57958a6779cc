#pragma once

#include <QString>
#include <functional>

namespace strunova {

// Shows an error's text to the user. The program's default is a message
// box; tests install a sink that records the texts instead.
using ErrorSink = std::function<void(const QString &)>;
void setErrorSink(ErrorSink sink);
void reportError(const QString &message);

// Runs one event handler. An error it raises is reported and ends the
// handler; the program goes on.
void runHandler(const std::function<void()> &handler);

} // namespace strunova
