#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace strunova {

// Routes the key presses of one control by virtual-key code. The handler
// returns true when it used the key; such a key goes no further, so the
// control does not act on it as well. Other keys keep their usual meaning.
class KeyRoute : public QObject {
public:
    using Handler = std::function<bool(int virtualKey)>;
    static KeyRoute *install(QWidget *control, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyRoute(QWidget *control, Handler handler);
    Handler m_handler;
};

} // namespace strunova
