#pragma once

#include "shell/about_window.h"
#include "window_fixture.h"

#include <QByteArray>

#include <memory>

namespace strunova::shelltest {

// The real main window and About window over a fresh program folder holding
// the built pictures, chord base and skins, and the config.ini a test gives.
// Errors the windows report are collected instead of shown.
class ShellTest : public strunova::testing::WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the windows over a folder with this config.ini (none when null).
    void start(const QByteArray &configIni = QByteArray());
    // Destroys the windows the way the program ends: the settings are written.
    void quit();
    // What quitting wrote to config.ini.
    QByteArray writtenConfig() const;

    // Shows the main window and waits until it is the active window.
    void showActive();

    std::unique_ptr<TForm2> about;

private:
    void mainWindowMade() override;
};

} // namespace strunova::shelltest
