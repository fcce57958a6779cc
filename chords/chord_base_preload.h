#pragma once

#include "chords/chord_base.h"

#include <QString>
#include <future>

namespace strunova {

// A chord base file read and parsed on a thread of its own. The program
// starts it first thing, so that the parsing of thousands of lines runs
// beside the building of the windows; the main window's set-up takes the
// result at the step where it loads the base, which therefore behaves as if
// it had read the file there.
class ChordBasePreload {
public:
    // Starts the load. A result nobody takes is waited for on destruction
    // (std::async's future does), so the thread never outlives the object.
    explicit ChordBasePreload(const QString &path);
    ChordBasePreload(const ChordBasePreload &) = delete;
    ChordBasePreload &operator=(const ChordBasePreload &) = delete;

    const QString &path() const { return m_path; }

    // Waits for the load and moves the base into target, or throws the
    // Error that TChordBase::load threw. The result is handed over once; a
    // later call reads the file again.
    void takeInto(TChordBase &target);

private:
    QString m_path;
    std::future<TChordBase> m_result;
};

} // namespace strunova
