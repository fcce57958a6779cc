/*
 * Reads the practice options from their own section of the ini file and writes them back, one key
 * per field. Reading starts from a default-built PracticeOptions, so a missing key keeps that
 * field's default. Tempo and beats are clamped as they are read, and the pattern is checked
 * against StrumPatternCount. The whole result then passes through clamped() before it is returned.
 * Writing stores every value as it stands: integers, booleans, and the pattern as its enum number.
 */
#include "practice/practice_settings.h"

#include "app/ini_file.h"

#include <algorithm>

namespace strunova {

PracticeOptions readPracticeOptions(const IniFile &file)
{
    using namespace PracticeKeys;
    const PracticeOptions defaults;
    PracticeOptions options;
    options.tempo = std::clamp(file.readInteger(Section, Tempo, defaults.tempo), PracticeOptions::MinTempo,
                               PracticeOptions::MaxTempo);
    options.beatsPerChord = std::clamp(file.readInteger(Section, Beats, defaults.beatsPerChord),
                                       PracticeOptions::MinBeatsPerChord, PracticeOptions::MaxBeatsPerChord);
    const int pattern = file.readInteger(Section, Pattern, int(defaults.pattern));
    // The pattern is kept as the enum's integer. Any stored number outside 0..StrumPatternCount-1,
    // such as 3 or -1, gives the default pattern instead of a cast to an enumerator that does not
    // exist.
    options.pattern = pattern >= 0 && pattern < StrumPatternCount ? StrumPattern(pattern) : defaults.pattern;
    options.countIn = file.readBool(Section, CountIn, defaults.countIn);
    options.loop = file.readBool(Section, Loop, defaults.loop);
    options.metronome = file.readBool(Section, Metronome, defaults.metronome);
    options.ramp = file.readBool(Section, Ramp, defaults.ramp);
    // The ramp numbers are not clamped here; they are brought into range only by the clamped()
    // call on return.
    options.rampStep = file.readInteger(Section, RampStep, defaults.rampStep);
    options.rampEvery = file.readInteger(Section, RampEvery, defaults.rampEvery);
    options.rampTop = file.readInteger(Section, RampTop, defaults.rampTop);
    return options.clamped();
}

void writePracticeOptions(IniFile &file, const PracticeOptions &options)
{
    using namespace PracticeKeys;
    file.writeInteger(Section, Tempo, options.tempo);
    file.writeInteger(Section, Beats, options.beatsPerChord);
    file.writeInteger(Section, Pattern, int(options.pattern));
    file.writeBool(Section, CountIn, options.countIn);
    file.writeBool(Section, Loop, options.loop);
    file.writeBool(Section, Metronome, options.metronome);
    file.writeBool(Section, Ramp, options.ramp);
    file.writeInteger(Section, RampStep, options.rampStep);
    file.writeInteger(Section, RampEvery, options.rampEvery);
    file.writeInteger(Section, RampTop, options.rampTop);
}

} // namespace strunova
