#pragma once

#include "app/about_window.h"
#include "app/logo.h"
#include "app/resource_library.h"
#include "chords/clock.h"
#include "sound/midi_output.h"
#include "ui/form1.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace strunova::shelltest {

class SilentMidi : public MidiOutput {
public:
    void sendShortMessage(quint32) override {}
};

// Time passes only when the program sleeps.
class InstantClock : public Clock {
public:
    void sleepMs(int milliseconds) override { now += milliseconds; }
    void processEvents() override {}
    qint64 nowMs() const override { return now; }
    qint64 now = 0;
};

// The real main window and About window over a fresh program folder holding
// the built pictures, chord base and skins, and the config.ini a test gives.
// Errors the windows report are collected instead of shown.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the windows over a folder with this config.ini (none when null).
    void start(const QByteArray &configIni = QByteArray());
    // Destroys the windows the way the program ends: the settings are written.
    void quit();
    // What quitting wrote to config.ini.
    QByteArray writtenConfig() const;

    QString programFile(const QString &name) const { return m_dir->filePath(name); }
    QString programDir() const { return m_dir->path(); }
    // Shows the main window and waits until it is the active window.
    void showActive();

    QStringList errors;
    SilentMidi midi;
    InstantClock clock;
    std::unique_ptr<ResourceLibrary> resources;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> about;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace strunova::shelltest
