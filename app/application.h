#pragma once

#include <QApplication>

// The application object: it names the program for the platform. Handlers
// report their own errors through runHandler; this is the last net for one
// that slips through, so an error in any event handler is shown and the
// program goes on.
class StrunovaApplication : public QApplication {
    Q_OBJECT
public:
    StrunovaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
