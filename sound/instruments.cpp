/*
 * Holds the names of the General MIDI programs in program order and turns a program number into
 * the instrument list's item text: the decimal number, a dot, then the name. instrumentItemTexts
 * builds the whole list by calling instrumentItemText for each program from 0 upward, so an item's
 * position in the list is its program number.
 */
#include "sound/instruments.h"

namespace strunova {

// Entry 25 keeps its leading blank: the list has always shown it that way.
const std::array<const char *, InstrumentCount> InstrumentNames = {
    "AcousticGrandPiano", "BrightAcousticPiano", "ElectricGrandPiano", "HonkyTonkPiano",
    "ElectricPiano1", "ElectricPiano2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "MusicBox", "Vibraphone",
    "Marimba", "Xylophone", "TubularBells", "Dulcimer",
    "DrawbarOrgan", "PercussiveOrgan", "RockOrgan", "ChurchOrgan",
    "ReedOrgan", "Accordion", "Harmonica", "TangoAccordion",
    "AcousticNylonGuitar", " AcousticSteelGuitar", "JazzElectricGuitar", "CleanElectricGuitar",
    "MutedElectricGuitar", "OverdrivenGuitar", "DistortionGuitar", "GuitarHarmonics",
    "AcousticBass", "FingeredElectricBass", "PickedElectricBass", "FretlessBass",
    "SlapBass1", "SlapBass2", "SynthBass1", "SynthBass2",
    "Violin", "Viola", "Cello", "Contrabass",
    "TremoloStrings", "PizzicatoStrings", "OrchestralHarp", "Timpani",
    "StringEnsemble1", "StringEnsemble2", "SynthStrings1", "SynthStrings2",
    "ChoirAahs", "VoiceOohs", "SynthVoice", "OrchestraHit",
    "Trumpet", "Trombone", "Tuba", "MutedTrumpet",
    "FrenchHorn", "BrassSection", "SynthBrass1", "SynthBrass2",
    "SopranoSax", "AltoSax", "TenorSax", "BaritoneSax",
    "Oboe", "EnglishHorn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "PanFlute",
    "BlownBottle", "Shakuhachi", "Whistle", "Ocarina",
    "SquareLead", "SawtoothLead", "CalliopeLead", "ChiffLead",
    "CharangLead", "VoiceLead", "FifthsLead", "BassandLead",
    "NewAgePad", "WarmPad", "PolySynthPad", "ChoirPad",
    "BowedPad", "MetallicPad", "HaloPad", "SweepPad",
    "SynthFXRain", "SynthFXSoundtrack", "SynthFXCrystal", "SynthFXAtmosphere",
    "SynthFXBrightness", "SynthFXGoblins", "SynthFXEchoes", "SynthFXSciFi",
    "Sitar", "Banjo", "Shamisen", "Koto",
    "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "TinkleBell", "Agogo", "SteelDrums", "Woodblock",
    "TaikoDrum", "MelodicTom", "SynthDrum",
};

QString instrumentItemText(int program)
{
    // No padding is added, so program 7 gives "7.Clavinet" and program 40 gives "40.Violin". at()
    // throws std::out_of_range outside 0..118, and a negative program does too, since the cast
    // turns it into a huge size_t.
    return QString::number(program) + QLatin1Char('.')
           + QString::fromLatin1(InstrumentNames.at(static_cast<size_t>(program)));
}

QStringList instrumentItemTexts()
{
    QStringList texts;
    // Reserving for all 119 items lets the appends run without reallocating.
    texts.reserve(InstrumentCount);
    // Counting from 0 keeps list index i equal to program i. The header relies on this when it
    // says the index, not the text, is the program sent.
    for (int program = 0; program < InstrumentCount; ++program)
        texts.append(instrumentItemText(program));
    return texts;
}

} // namespace strunova
