// Any bytes as one chord symbol, as a person types it or a song writes it:
// the reader never fails; a symbol it takes maps into the base's notes and
// kinds, is written as a chord, and its chord written back the program's way
// (root, kind, "/" and bass) reads back as the same chord, with either
// meaning of a plain B.
#include "chord_symbol_check.h"

#include <cstdint>

using namespace strunova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString symbol = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    fuzz::checkChordSymbol(symbol, LetterB::BNatural);
    fuzz::checkChordSymbol(symbol, LetterB::BFlat);
    return 0;
}
