#include "tools/chordbase/commands.h"
#include "tools/chordbase/tuning_option.h"

#include "chordgen/base_rules.h"
#include "chordgen/chord_theory.h"
#include "chords/chord_base.h"
#include "chords/error.h"

#include <QRegularExpression>

namespace chordbase {
namespace {

using namespace strunova::theory;

// "3 0 2 2 1 0" (string 6 first) to a shape, or nothing when a token is
// neither a fret 0..15 nor X.
std::optional<Shape> parseShape(const QString &text)
{
    const QStringList tokens = text.split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() != Strings)
        return std::nullopt;
    static const QRegularExpression fret(QStringLiteral("^(X|x|[0-9]|1[0-5])$"));
    Shape shape{};
    for (int i = 0; i < Strings; ++i) {
        if (!fret.match(tokens[i]).hasMatch())
            return std::nullopt;
        shape[Strings - 1 - i] = tokens[i].compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0 ? Muted : tokens[i].toInt();
    }
    return shape;
}

// The generator's shape (index 0 is string 1) as the fingering the base is searched by.
strunova::Fingering fingeringOf(const Shape &shape)
{
    strunova::Fingering fingering(Strings);
    for (int s = 0; s < Strings; ++s)
        fingering.setFret(s + 1, shape[s] == Muted ? strunova::Fingering::Muted : shape[s]);
    return fingering;
}

QString notesOf(const Shape &shape)
{
    QStringList names;
    for (int s = Strings - 1; s >= 0; --s)
        if (shape[s] != Muted)
            names.append(QString::fromLatin1(sharpName(pitchClass(midiNote(s + 1, shape[s])))));
    return names.join(u' ');
}

// Where the base lists the shape under the chord: "вариант 2 из 8", or why not.
QString whereInBase(const strunova::TChordBase &base, const ChordId &chord, const strunova::Fingering &tab)
{
    if (chord.bass != chord.root && !kinds()[chord.kind].takesBass)
        return QStringLiteral("окно не выбирает бас у вида %1").arg(QString::fromUtf8(kinds()[chord.kind].text));
    if (const strunova::TChordRecord *record = base.chordLineWithTab(chord, tab))
        return QStringLiteral("в базе: вариант %1 из %2").arg(record->variantNumber).arg(record->variantCount);
    return QStringLiteral("в базе нет");
}

} // namespace

// Names a shape from its notes: every reading as one of the kinds over the
// shape's bass, most usual first, and where the base lists each.
int runName(const QStringList &arguments)
{
    QString basePath;
    QStringList rest = arguments;
    const TuningChoice tuning = takeTuning(rest, "name");
    if (!tuning.understood)
        return ExitUsage;
    if (!takeOption(rest, QStringLiteral("--base"), basePath))
        return usageError("name", QStringLiteral("после --base нужно имя файла"));
    if (rest.size() != 1)
        return usageError("name", QStringLiteral("нужна одна табулатура в кавычках, струны 6..1"));
    if (tuning.other)
        return nameOnInstrument(*tuning.other, rest[0]);
    const std::optional<Shape> shape = parseShape(rest[0]);
    if (!shape)
        return usageError("name", QStringLiteral("'%1' не шесть ладов 0..15 или X через пробел").arg(rest[0]));

    // The program's own base unless another is named.
    if (basePath.isEmpty())
        basePath = programDataFile(QStringLiteral("base.zarnik"));
    strunova::TChordBase base;
    try {
        base.load(basePath);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase name: %1\n").arg(error.message()));
        return ExitUsage;
    }

    printOut(QStringLiteral("%1: ноты %2\n").arg(rest[0].simplified(), notesOf(*shape)));
    const std::vector<ChordId> readings = chordReadings(*shape);
    if (readings.empty()) {
        printOut(QStringLiteral("ни один из %1 видов аккорда так не звучит\n").arg(kindCount()));
        return ExitProblems;
    }
    const strunova::Fingering tab = fingeringOf(*shape);
    for (const ChordId &chord : readings)
        printOut(QStringLiteral("%1  %2\n").arg(strunova::chordDisplayName(chord), -10).arg(whereInBase(base, chord, tab)));
    return ExitOk;
}

} // namespace chordbase
