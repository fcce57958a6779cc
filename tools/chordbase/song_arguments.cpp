/*
 * Turns the song-reading command-line options into a SongReading, and then into the
 * strunova::SongOptions a song is rendered with. A command loops over its arguments and calls
 * takeReadingOption for each one. That call consumes an option and its value, moves the shared
 * index forward, and prints the usage itself when a value is bad. After the loop,
 * songReadingOptions starts from the song's own directives and lays the given options over them.
 * For --capo auto it also asks the capo advisor, then prints what was decided about B and the
 * capo.
 */
#include "tools/chordbase/song_arguments.h"

#include "tools/chordbase/commands.h"

#include "chords/chordpro.h"
#include "chords/note_names.h"
#include "print/song_key.h"

namespace chordbase {

// Both bounds are inclusive, and text that is empty or not a whole number fails toInt's check. For
// example, with 1..11, "5" gives 5, while "12" or "x" gives nothing.
std::optional<int> parseNumber(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

int parseNotation(const QString &text)
{
    // Row n holds the accepted spellings of notation n, so the row index is the returned value,
    // and each row ends with that index as text. Matching ignores case, so "EU" gives 1 just as
    // "eu" does.
    const QStringList systems[strunova::NotationCount] = {
        {QStringLiteral("США"), QStringLiteral("us"), QStringLiteral("usa"), QStringLiteral("0")},
        {QStringLiteral("Европа"), QStringLiteral("eu"), QStringLiteral("europe"), QStringLiteral("1")},
        {QStringLiteral("Рус"), QStringLiteral("ru"), QStringLiteral("rus"), QStringLiteral("2")},
    };
    for (int n = 0; n < strunova::NotationCount; ++n)
        if (systems[n].contains(text, Qt::CaseInsensitive))
            return n;
    return -1;
}

ReadingOption takeReadingOption(const QStringList &arguments, int &i, SongReading &reading, const char *command)
{
    const QString &argument = arguments[i];
    const auto wrong = [command](const QString &why) {
        usageError(command, why);
        return ReadingOption::Wrong;
    };
    if (argument == QStringLiteral("--flats")) {
        reading.spelling = strunova::Spelling::Flats;
    } else if (argument == QStringLiteral("--names")) {
        // The value must exist before it is read. The ++i below moves the index onto it, so the
        // caller's next step skips the value.
        if (i + 1 >= arguments.size())
            return wrong(QStringLiteral("после --names нужна система: США, Европа или Рус"));
        reading.notation = parseNotation(arguments[++i]);
        if (reading.notation < 0)
            return wrong(QStringLiteral("система обозначений '%1' не США, Европа или Рус").arg(arguments[i]));
    } else if (argument == QStringLiteral("--b")) {
        // A missing value becomes an empty string, which matches none of the three words and is
        // reported. "auto" leaves letterB as it was, which by default is none, so the song
        // decides.
        const QString value = i + 1 < arguments.size() ? arguments[++i] : QString();
        if (value == QStringLiteral("natural"))
            reading.letterB = strunova::LetterB::BNatural;
        else if (value == QStringLiteral("flat"))
            reading.letterB = strunova::LetterB::BFlat;
        else if (value != QStringLiteral("auto"))
            return wrong(QStringLiteral("после --b нужно natural, flat или auto"));
    } else if (argument == QStringLiteral("--transpose")) {
        // A missing value is treated like one that does not parse, and both give the same message.
        const auto value = i + 1 < arguments.size()
                               ? parseNumber(arguments[++i], -strunova::MaxTranspose, strunova::MaxTranspose)
                               : std::nullopt;
        if (!value)
            return wrong(QStringLiteral("после --transpose нужно число полутонов от -11 до 11"));
        reading.transpose = *value;
        reading.transposeGiven = true;
    } else if (argument == QStringLiteral("--capo")) {
        // auto is checked by peeking before parseNumber, since it is not a number. It returns at
        // once and sets neither capo nor capoGiven.
        if (i + 1 < arguments.size() && arguments[i + 1] == QStringLiteral("auto")) {
            ++i;
            reading.capoAuto = true;
            return ReadingOption::Taken;
        }
        const auto value = i + 1 < arguments.size() ? parseNumber(arguments[++i], 1, strunova::MaxCapo) : std::nullopt;
        if (!value)
            return wrong(QStringLiteral("после --capo нужен лад от 1 до 11 или auto"));
        reading.capo = *value;
        reading.capoGiven = true;
    } else {
        // The index is not moved, so the caller can handle the argument as its own.
        return ReadingOption::NotOne;
    }
    return ReadingOption::Taken;
}

strunova::SongOptions songReadingOptions(const strunova::ChordProSong &song, const SongReading &reading,
                                         const strunova::TChordBase &base, const QString &label)
{
    // Starting from the song's own directives means the song's {capo} or {transpose} stays unless
    // the matching Given flag is set.
    strunova::SongOptions options = strunova::withSongDirectives(song, {});
    options.notation = reading.notation;
    options.spelling = reading.spelling;
    if (reading.transposeGiven)
        options.transpose = reading.transpose;
    if (reading.capoGiven)
        options.capo = reading.capo;
    options.letterB = reading.letterB;
    if (reading.instrument)
        options.instrument = *reading.instrument;
    // B is resolved from the song and the merged options before any capo advice changes the capo.
    const QString bReading = strunova::letterBText(strunova::songLetterB(song, options));
    if (!bReading.isEmpty())
        printOut(QStringLiteral("%1: %2\n").arg(label, bReading));
    if (reading.capoAuto) {
        // The advice sees the merged options, including any transpose. Its fret replaces even a
        // capo that was given by number.
        const strunova::CapoAdvice advice = strunova::adviseSongCapo(song, base, options);
        options.capo = advice.fret;
        printOut(QStringLiteral("%1: %2\n").arg(label, strunova::capoAdviceText(advice)));
    }
    return options;
}

} // namespace chordbase
