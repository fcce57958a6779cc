#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace strunova {
class ResourceLibrary;
}

// The splash window. It is the application's main window for the whole run:
// it stays alive, hidden, after the splash, and closing it ends the program.
class TLLL : public QWidget {
    Q_OBJECT
public:
    static constexpr int GaugeMax = 2000;
    static constexpr int GaugeStep = 10;

    TLLL(const strunova::ResourceLibrary &resources, const QString &programDir, QWidget *parent = nullptr);
    ~TLLL() override;

    // The window shown when the gauge is full. The gauge runs only while
    // the splash is shown and knows this window, so messages shown before
    // (during the main window's set-up) cannot run it out unseen.
    void setMainWindow(QWidget *mainWindow);

    QLabel *Image1 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QTimer *Timer1 = nullptr;

    void Timer1Timer();

    // Top-left corner that centres a window of this size on the screen.
    static QPoint centredOnScreen(QSize size);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const strunova::ResourceLibrary &resources);
    void startGaugeWhenReady();

    QString m_programDir;
    QWidget *m_mainWindow = nullptr;
    int m_fontId = -1;
};
