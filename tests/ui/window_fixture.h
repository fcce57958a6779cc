#pragma once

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
#include <vector>

namespace strunova::testing {

// Remembers every MIDI word sent, in order.
class RecordingMidi : public MidiOutput {
public:
    void sendShortMessage(quint32 word) override { words.push_back(word); }
    std::vector<quint32> words;
};

// Time that passes only when the program sleeps; nothing really waits.
class FakeClock : public Clock {
public:
    void sleepMs(int milliseconds) override { now += milliseconds; }
    void processEvents() override {}
    qint64 nowMs() const override { return now; }
    qint64 now = 0;
};

// The small hand-written chord base the test pictures are drawn for.
QByteArray smallBase();

// Runs the real windows in the offscreen platform over a fresh program
// folder: the test pictures, a chord base, an injected MIDI output and clock.
// Errors the windows report are collected instead of shown.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Throws the windows away and starts again over this folder content.
    // A null base leaves base.zarnik out of the folder.
    void restart(const QByteArray &base, const QByteArray &configIni = QByteArray());
    void stop();

    QString programFile(const QString &name) const { return m_dir->filePath(name); }
    // Chooses root, kind and bass as a user would, the change handlers included.
    void chooseChord(int root, int kindIndex, int bass);

    QStringList errors;
    RecordingMidi midi;
    FakeClock clock;
    std::unique_ptr<ResourceLibrary> resources;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace strunova::testing
