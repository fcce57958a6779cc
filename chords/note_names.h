#pragma once

#include "chords/spelling.h"
#include "chords/vocabulary.h"

#include <array>
#include <optional>
#include <string_view>

namespace strunova {

// The naming systems of the selector "Обозначение аккордов:", in item order:
// 0 "США" (B for the note below C), 1 "Европа" and 2 "Рус" (H for it).
inline constexpr int NotationCount = 3;

// NoteNames[spelling][notationIndex][note index 0 = C .. 11 = B].
using NoteNameRow = std::array<std::string_view, 12>;
inline constexpr std::array<std::array<NoteNameRow, NotationCount>, 2> NoteNames{{
    {{
        vocabulary::NoteNames,
        {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H"},
        {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H"},
    }},
    {{
        {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"},
        {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "B", "H"},
        {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Hb", "H"},
    }},
}};

// Whether the name of a note differs between the naming systems: the note
// below C always does, and the one below it when written with flats.
constexpr bool dependsOnNotation(Spelling spelling, int note)
{
    return note == 11 || (spelling == Spelling::Flats && note == 10);
}

// The name of a note, or nothing when it depends on the naming system and
// notationIndex names none (the selector has no selected item).
constexpr std::optional<std::string_view> noteName(Spelling spelling, int notationIndex, int note)
{
    const auto row = static_cast<std::size_t>(spelling == Spelling::Sharps ? 0 : 1);
    if (notationIndex >= 0 && notationIndex < NotationCount)
        return NoteNames[row][static_cast<std::size_t>(notationIndex)][static_cast<std::size_t>(note)];
    if (dependsOnNotation(spelling, note))
        return std::nullopt;
    return NoteNames[row][0][static_cast<std::size_t>(note)];
}

// The pictures of the two spelling buttons; the one ending in 1 marks the
// active spelling.
struct SpellingGlyphs {
    std::string_view sharpButton;
    std::string_view flatButton;
};
constexpr SpellingGlyphs spellingGlyphs(Spelling spelling)
{
    return spelling == Spelling::Sharps ? SpellingGlyphs{"diez1", "beemol2"} : SpellingGlyphs{"diez2", "beemol1"};
}

} // namespace strunova
