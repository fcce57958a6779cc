/*
 * Loads the chord base on a worker thread and hands the result over once.
 */
#include "chords/chord_base_preload.h"

namespace strunova {

ChordBasePreload::ChordBasePreload(const QString &path)
    : m_path(path), m_result(std::async(std::launch::async, [path] {
          TChordBase base;
          base.load(path);
          return base;
      }))
{
}

void ChordBasePreload::takeInto(TChordBase &target)
{
    // After get() the future is no longer valid, so any later call reads the file here.
    if (!m_result.valid()) {
        target.load(m_path);
        return;
    }
    target.clear();
    target = m_result.get();
}

} // namespace strunova
