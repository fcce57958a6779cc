#pragma once

#include <QString>
#include <functional>

namespace strunova {

// Shows the print windows' notices. The program's default is a message box
// (a "\r" in the text starts a new line); tests install a sink that records
// the texts instead.
using MessageSink = std::function<void(const QString &)>;
void setMessageSink(MessageSink sink);
void showMessage(const QString &text);

} // namespace strunova
