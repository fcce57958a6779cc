#pragma once

#include <QString>
#include <stdexcept>

namespace strunova {

// The one exception type of the program. Handlers let it fly; the window
// layer catches it, shows its text in a message box and carries on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "'TEXT' is not a valid integer value": the text of a failed strict conversion.
Error conversionError(const QString &text);

// Strict integer conversion: optional sign and decimal digits, or hexadecimal
// after "0x", "0X" or "$". No blanks, nothing else. Throws conversionError.
int strictToInt(const QString &text);

} // namespace strunova
