#pragma once

#include "chordgen/base_rules.h"
#include "chords/chord_base.h"

#include <QStringList>

// The generated base, made once per test run: generation takes a second or two.
inline const QByteArray &generatedBytes()
{
    static const QByteArray bytes = strunova::generateChordBase();
    return bytes;
}

inline const strunova::TChordBase &generatedBase()
{
    static const strunova::TChordBase base = [] {
        strunova::TChordBase b;
        b.setBytes(generatedBytes());
        return b;
    }();
    return base;
}
