#include "chords/chordpro.h"

#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/codepage.h"
#include "chords/error.h"
#include "chords/plural.h"
#include "chords/vocabulary.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace strunova {
namespace {

// One way of reading a note name at the start of a text.
struct NoteReading {
    int note = 0;
    Accidental accidental = Accidental::Natural;
    qsizetype length = 0; // characters taken
    bool solfege = false;
};

int letterNote(QChar letter, LetterB letterB)
{
    switch (letter.unicode()) {
    case u'C': return 0;
    case u'D': return 2;
    case u'E': return 4;
    case u'F': return 5;
    case u'G': return 7;
    case u'A': return 9;
    case u'B': return letterB == LetterB::BFlat ? 10 : 11;
    case u'H': return 11; // the German and Russian name of B
    default: return -1;
    }
}

bool isSharpSign(QChar c) { return c == u'#' || c == u'\u266F'; }
bool isFlatSign(QChar c) { return c == u'b' || c == u'\u266D'; }

int wrap(int note) { return (note % 12 + 12) % 12; }

// The readings of a note name at the start of text, the likeliest first:
// solfège, a letter with a sign, the plain letter, a German name. The
// caller takes the first whose remainder makes sense, so "Asus" is A with
// "sus" while "As" is A flat, and "Do" is C rather than D diminished.
QList<NoteReading> noteReadings(QStringView text, LetterB letterB)
{
    QList<NoteReading> readings;
    if (text.isEmpty())
        return readings;
    struct Syllable {
        QStringView name;
        int note;
    };
    static const Syllable solfege[] = {{u"Sol", 7}, {u"Do", 0}, {u"Re", 2}, {u"R\u00E9", 2}, {u"Mi", 4},
                                       {u"Fa", 5},  {u"La", 9}, {u"Si", 11}};
    for (const Syllable &syllable : solfege) {
        // "Do", "DO" and "do": songbooks write solfège in every case.
        if (!text.startsWith(syllable.name) && !text.startsWith(syllable.name.toString().toUpper())
            && !text.startsWith(syllable.name.toString().toLower()))
            continue;
        NoteReading reading{syllable.note, Accidental::Natural, syllable.name.size(), true};
        if (reading.length < text.size() && isSharpSign(text[reading.length])) {
            reading = {wrap(reading.note + 1), Accidental::Sharp, reading.length + 1, true};
        } else if (reading.length < text.size() && isFlatSign(text[reading.length])) {
            reading = {wrap(reading.note - 1), Accidental::Flat, reading.length + 1, true};
        }
        readings.append(reading);
        break;
    }

    const QChar letter = text[0];
    const int note = letterNote(letter, letterB);
    if (note < 0)
        return readings;
    // In European naming a plain B is already B flat, and "Bb" means it too.
    const bool bIsFlat = letter == u'B' && letterB == LetterB::BFlat;
    const Accidental plain = bIsFlat ? Accidental::Flat : Accidental::Natural;
    if (text.size() > 1 && isSharpSign(text[1]))
        readings.append({wrap(note + 1), Accidental::Sharp, 2});
    else if (text.size() > 1 && isFlatSign(text[1]))
        readings.append({bIsFlat ? note : wrap(note - 1), Accidental::Flat, 2});
    readings.append({note, plain, 1});
    // German names: Cis, Fis, Gis …; Des, Ges, Ces …; Es and As. B takes
    // none: German already writes B for B flat.
    if (letter != u'B') {
        const QStringView rest = text.mid(1);
        if (rest.startsWith(u"is"))
            readings.append({wrap(note + 1), Accidental::Sharp, 3});
        else if (rest.startsWith(u"es") && letter != u'E' && letter != u'A')
            readings.append({wrap(note - 1), Accidental::Flat, 3});
        else if (rest.startsWith(u's') && (letter == u'E' || letter == u'A'))
            readings.append({wrap(note - 1), Accidental::Flat, 2});
    }
    return readings;
}

// A solfège root followed by "o" is a word (Solo), not a diminished chord.
bool solfegeWord(const NoteReading &reading, QStringView rest)
{
    return reading.solfege && rest.startsWith(u'o');
}

std::optional<NoteReading> wholeNote(QStringView text, LetterB letterB)
{
    for (const NoteReading &reading : noteReadings(text, letterB))
        if (reading.length == text.size())
            return reading;
    return std::nullopt;
}

// What chord suffixes are made of: kind words, digits, alterations and
// signs. Any other letter makes the text a word.
bool isChordSuffixText(const QString &suffix)
{
    static const QRegularExpression chordSuffix(QStringLiteral(
        "^(?:maj|min|mi|m|M|sus|add|dim|aug|alt|no|omit|o|b|#|[0-9]|[+\\-()\u00B0\u00F8\u0394^\u266F\u266D,.])*$"));
    return chordSuffix.match(suffix).hasMatch();
}

// The parts of a bracketed text: "F#mi(E)" is F#mi and E, "(A)" is A,
// "Am G" is Am and G. Unbalanced parentheses leave the text whole.
QStringList bracketParts(const QString &text)
{
    QStringList parts;
    QString outside;
    QString inside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(') {
            if (depth++ > 0)
                return {text};
        } else if (c == u')') {
            if (--depth < 0)
                return {text};
            parts << inside.trimmed();
            inside.clear();
            outside += u' ';
        } else if (depth > 0) {
            inside += c;
        } else {
            outside += c;
        }
    }
    if (depth != 0)
        return {text};
    QStringList result = outside.split(u' ', Qt::SkipEmptyParts) + parts;
    result.removeAll(QString());
    return result;
}

bool isNamedSection(const QString &directive, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (directive == QLatin1String(name))
            return true;
    return false;
}

// Sections whose text is not lyrics: their brackets are not chords.
bool opensVerbatimSection(const QString &directive)
{
    return isNamedSection(directive, {"start_of_tab", "sot", "start_of_grid", "sog", "start_of_abc", "start_of_ly",
                                      "start_of_svg", "start_of_textblock", "start_of_musicxml"});
}

bool closesVerbatimSection(const QString &directive)
{
    return isNamedSection(directive, {"end_of_tab", "eot", "end_of_grid", "eog", "end_of_abc", "end_of_ly",
                                      "end_of_svg", "end_of_textblock", "end_of_musicxml"});
}

bool opensAnySection(const QString &directive)
{
    return directive.startsWith(QLatin1String("start_of_"))
           || isNamedSection(directive, {"soc", "sov", "sob", "sot", "sog"});
}

} // namespace

std::optional<QString> kindForSuffix(const QString &suffix)
{
    static const QHash<QString, QString> suffixes = [] {
        QHash<QString, QString> table;
        for (const vocabulary::ChordKind &kind : vocabulary::ChordKinds) {
            const QString text = QString::fromUtf8(kind.text.data(), static_cast<qsizetype>(kind.text.size()));
            table.insert(text, text);
            if (kind.spellings.empty())
                continue;
            const QString spellings =
                QString::fromUtf8(kind.spellings.data(), static_cast<qsizetype>(kind.spellings.size()));
            for (const QString &spelling : spellings.split(u'|'))
                table.insert(spelling, text);
        }
        return table;
    }();
    const auto kind = suffixes.constFind(suffix);
    if (kind == suffixes.constEnd())
        return std::nullopt;
    return *kind;
}

namespace {

// Where the kind ends and the bass begins. A kind may hold a slash of its
// own ("6/9", "m/maj7"): the whole rest is tried as a kind first, else the
// last slash sets off the bass. The slash's index, or -1 for no bass.
qsizetype bassSlash(QStringView rest)
{
    if (!rest.contains(u'/') || kindForSuffix(rest.toString()))
        return -1;
    return rest.lastIndexOf(u'/');
}

// A chord name with its outer blanks and the blanks around a bass slash
// taken out: "G / B" is G/B.
QString compactChordText(const QString &name)
{
    static const QRegularExpression spacedSlash(QStringLiteral("\\s*/\\s*"));
    QString text = name.trimmed();
    if (text.contains(u'/'))
        text.replace(spacedSlash, QStringLiteral("/"));
    return text;
}

// Polish, Czech and German songbooks write minor chords with a lower-case
// root: "a" is A minor, "e7" E minor seventh, "fis" F sharp minor.
bool startsWithLowerCaseRoot(const QString &text)
{
    return !text.isEmpty() && text[0] >= u'a' && text[0] <= u'h';
}

// The kind a suffix names after a root written as it is: after a lower-case
// root a bare number is minor ("e7" is Em7) and a kind keeps its meaning
// ("c7sus" is C7sus4); Italian songbooks write "7+" after a solfège root for
// the major seventh (after a letter it is the augmented seventh).
std::optional<QString> kindAfterRoot(const QString &suffix, const NoteReading &root, bool lowerCase)
{
    if (lowerCase) {
        static const QRegularExpression number(QStringLiteral("^[0-9]*$"));
        if (number.match(suffix).hasMatch()) {
            if (const std::optional<QString> minor = kindForSuffix(u'm' + suffix))
                return minor;
            // A power chord has no third to be minor.
            return suffix == u'5' ? kindForSuffix(suffix) : std::nullopt;
        }
    }
    if (root.solfege && (suffix == QLatin1String("7+") || suffix == QLatin1String("m7+")))
        return kindForSuffix(suffix == QLatin1String("7+") ? QStringLiteral("maj7") : QStringLiteral("m(maj7)"));
    return kindForSuffix(suffix);
}

} // namespace

std::optional<SongChord> parseSongChord(const QString &name, LetterB letterB)
{
    QString text = compactChordText(name);
    const bool lowerCase = startsWithLowerCaseRoot(text);
    if (lowerCase)
        text[0] = text[0].toUpper();
    for (const NoteReading &root : noteReadings(text, letterB)) {
        const QStringView rest = QStringView(text).mid(root.length);
        if (solfegeWord(root, rest))
            continue;
        // A lower-case letter root makes a bare number minor ("e7" is Em7);
        // lower-case solfège is only solfège ("do7" is C7, "la" is A).
        const qsizetype slash = bassSlash(rest);
        const std::optional<QString> kind =
            kindAfterRoot((slash < 0 ? rest : rest.left(slash)).toString(), root, lowerCase && !root.solfege);
        if (!kind)
            continue;
        if (slash < 0)
            return SongChord{root.note, *kind, root.note, root.accidental, root.accidental};
        if (const auto bass = wholeNote(rest.mid(slash + 1), letterB))
            return SongChord{root.note, *kind, bass->note, root.accidental, bass->accidental};
    }
    return std::nullopt;
}

bool looksLikeChord(const QString &name)
{
    const QString text = compactChordText(name);
    // A lower-case root makes a chord only when the whole name reads as one:
    // the loose test below would take words ("dom", "bass") for chords.
    if (startsWithLowerCaseRoot(text))
        return parseSongChord(text).has_value();
    for (const NoteReading &root : noteReadings(text, LetterB::BNatural)) {
        const QStringView rest = QStringView(text).mid(root.length);
        if (solfegeWord(root, rest))
            continue;
        const qsizetype slash = bassSlash(rest);
        const QString suffix = (slash < 0 ? rest : rest.left(slash)).toString();
        if (!kindForSuffix(suffix) && !isChordSuffixText(suffix))
            continue;
        if (slash < 0 || wholeNote(rest.mid(slash + 1), LetterB::BNatural))
            return true;
    }
    return false;
}

std::optional<TextSpan> chordWithinMarks(const QString &text)
{
    // "Em7)" looks like a chord to the loose test, but reads as none.
    if (parseSongChord(text))
        return std::nullopt;
    static const QString leading = QStringLiteral("(|[{");
    static const QString trailing = QStringLiteral(")|]}!.,;:-");
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (leading.contains(text[start]) || text[start].isSpace()))
        ++start;
    while (end > start && (trailing.contains(text[end - 1]) || text[end - 1].isSpace()))
        --end;
    if ((start == 0 && end == text.size()) || !parseSongChord(text.mid(start, end - start)))
        return std::nullopt;
    return TextSpan{start, end - start};
}

void ChordProSong::addBracketed(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name.startsWith(u'*'))
        return; // an annotation, shown above the lyrics, never a chord
    // "G / B" is one chord over a bass, written G/B.
    if (name.contains(u'/') && name.contains(u' ') && looksLikeChord(name)) {
        addBracketed(compactChordText(name));
        return;
    }
    // "F#mi(E)" and "Am G" are two chords; "C7(b9)" is one, its parentheses
    // part of the name; "Am(x2)" is a chord and a repeat mark; "Verse 2" is
    // one text that is no chord.
    QStringList parts = bracketParts(name);
    const bool allChords = std::all_of(parts.cbegin(), parts.cend(), looksLikeChord);
    const bool anyChord = std::any_of(parts.cbegin(), parts.cend(), looksLikeChord);
    // Inside a chord's parentheses "b9" is an alteration, not B flat minor ninth.
    const bool lowerCasePart = std::any_of(parts.cbegin(), parts.cend(), startsWithLowerCaseRoot);
    const bool splitIntoChords = parts.size() > 1 && allChords && !(lowerCasePart && looksLikeChord(name));
    if (!splitIntoChords && (looksLikeChord(name) || !anyChord))
        parts = {name};
    // A chord with a stray mark against it is the chord; the mark stays on
    // the page as written.
    for (QString &part : parts)
        if (const std::optional<TextSpan> core = chordWithinMarks(part))
            part = part.mid(core->start, core->length);
    for (const QString &part : std::as_const(parts)) {
        // A song may name its own shapes anything: a defined name is a chord.
        const bool chord = looksLikeChord(part) || definitionFor(part) != nullptr;
        QStringList &into = chord ? m_chordNames : m_notChords;
        if (!into.contains(part))
            into.append(part);
        if (!chord)
            continue;
        m_chordOccurrences.append(part);
        noteLetterB(part);
        if (const qsizetype slash = part.lastIndexOf(u'/'); slash >= 0)
            noteLetterB(QStringView(part).mid(slash + 1));
        if (part.startsWith(u'H') || part.startsWith(u'h') || part.contains(QLatin1String("/H")))
            m_usesH = true;
    }
}

void ChordProSong::noteLetterB(QStringView note)
{
    if (note.isEmpty() || (note[0] != u'B' && note[0] != u'b'))
        return;
    if (note.size() > 1 && isFlatSign(note[1]))
        m_writesBFlat = true;
    else
        m_writesPlainB = true;
}

namespace {

constexpr int HighestFret = vocabulary::HighestFret;

// A whole number from min to max, or nothing.
std::optional<int> numberIn(const QString &text, int min, int max)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// A written fret of a definition: a number, or x, X, N or -1 for a string
// not played.
std::optional<int> definedFret(const QString &token)
{
    if (token.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 || token == QLatin1String("N")
        || token == QLatin1String("-1"))
        return ChordDefinition::Muted;
    return numberIn(token, 0, HighestFret);
}

// A written finger: 1 … 4, or 0, x, X, N or - for none (T, the thumb, is none too).
std::optional<int> definedFinger(const QString &token)
{
    if (token.size() == 1 && QStringLiteral("0xXN-T").contains(token[0]))
        return 0;
    return numberIn(token, 1, 4);
}

QString directiveProblem(const QString &written, int line, const QString &why)
{
    return QStringLiteral("{%1} (строка %2): %3").arg(written).arg(line).arg(why);
}

} // namespace

Fingering ChordDefinition::drawnShape() const
{
    Fingering drawn = shape;
    for (int string = 1; string <= drawn.stringCount(); ++string)
        if (drawn.fret(string) <= 0 || !fingersWritten)
            drawn.setFinger(string, Fingering::NoFinger);
    return drawn;
}

const ChordDefinition *ChordProSong::definitionFor(const QString &name) const
{
    for (const ChordDefinition &definition : m_definitions)
        if (definition.name == name)
            return &definition;
    return nullptr;
}

void ChordProSong::readDirective(const QString &directive, const QString &value, const QString &written, int line)
{
    // {meta: artist …} is the newer way to write {artist: …}.
    if (directive == QLatin1String("meta")) {
        const QString name = value.section(u' ', 0, 0, QString::SectionSkipEmpty).toLower();
        const QString rest = value.section(u' ', 1, -1, QString::SectionSkipEmpty);
        if (name != QLatin1String("meta"))
            readDirective(name, rest, written, line);
        return;
    }
    if ((directive == QLatin1String("subtitle") || directive == QLatin1String("st")) && m_subtitle.isEmpty()) {
        m_subtitle = value;
    } else if ((directive == QLatin1String("title") || directive == QLatin1String("t")) && m_title.isEmpty()) {
        m_title = value;
    } else if (directive == QLatin1String("artist") && !value.isEmpty()) {
        m_artist += (m_artist.isEmpty() ? QString() : QStringLiteral(", ")) + value;
    } else if (directive == QLatin1String("key") && m_key.isEmpty()) {
        m_key = value;
    } else if (directive == QLatin1String("capo")) {
        if (const std::optional<int> fret = numberIn(value, 0, 11))
            m_capo = *fret;
        else
            m_directiveProblems << directiveProblem(written, line, QStringLiteral("нужен лад от 0 до 11"));
    } else if (directive == QLatin1String("transpose")) {
        if (const std::optional<int> semitones = numberIn(value, -11, 11))
            m_transpose = *semitones;
        else
            m_directiveProblems << directiveProblem(written, line, QStringLiteral("нужно число полутонов от -11 до 11"));
    } else if (directive == QLatin1String("define") || directive == QLatin1String("chord")) {
        readDefinition(value, written, line);
    }
}

void ChordProSong::readDefinition(const QString &value, const QString &written, int line)
{
    QStringList tokens = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ChordDefinition definition;
    if (!tokens.isEmpty()) {
        definition.name = tokens.takeFirst();
        if (definition.name.endsWith(u':'))
            definition.name.chop(1);
    }
    // "{define: : frets …}" leaves a colon alone where the name should be.
    if (definition.name.isEmpty()) {
        m_directiveProblems << directiveProblem(written, line, QStringLiteral("нет названия аккорда"));
        return;
    }
    definition.line = line;
    // The older form has no keywords: a base fret and a fret a string.
    if (!tokens.isEmpty() && tokens.first().at(0).isDigit() && tokens.size() >= 1 + MinStrings) {
        tokens.insert(1, QStringLiteral("frets"));
        tokens.prepend(QStringLiteral("base-fret"));
    }
    QList<int> frets;
    QList<int> fingers;
    bool fretsWritten = false;
    const auto bad = [&](const QString &why) { m_directiveProblems << directiveProblem(written, line, why); };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString keyword = tokens[i].toLower();
        if (keyword == QLatin1String("base-fret")) {
            const std::optional<int> fret = i + 1 < tokens.size() ? numberIn(tokens[++i], 1, HighestFret) : std::nullopt;
            if (!fret)
                return bad(QStringLiteral("нужен base-fret от 1 до %1").arg(HighestFret));
            definition.baseFret = *fret;
        } else if (keyword == QLatin1String("frets") || keyword == QLatin1String("fingers")) {
            QList<int> &into = keyword == QLatin1String("frets") ? frets : fingers;
            fretsWritten = fretsWritten || &into == &frets;
            // One more than any instrument has strings: too many are told, not cut.
            while (i + 1 < tokens.size() && into.size() < MaxStrings + 1) {
                const std::optional<int> number =
                    &into == &frets ? definedFret(tokens[i + 1]) : definedFinger(tokens[i + 1]);
                if (!number)
                    break;
                into.append(*number);
                ++i;
            }
        } else {
            // "keys" (a keyboard), "copy", "display" and the like say nothing about frets.
            continue;
        }
    }
    if (!fretsWritten)
        return; // a definition for a keyboard, or only a display name
    const Instrument &instrument = m_instrument;
    const int strings = instrument.stringCount();
    // A count some instrument has: a shape for another instrument than this one.
    if (frets.size() != strings && frets.size() >= MinStrings && frets.size() <= MaxStrings)
        return bad(QStringLiteral("в определении %1 %2, а у инструмента «%3» %4 (нужно %5) — взята аппликатура программы")
                       .arg(definition.name, countOf(frets.size(), nouns::Fret), instrument.name,
                            countOf(strings, nouns::String), countOf(strings, nouns::Fret)));
    if (frets.size() != strings)
        return bad(QStringLiteral("нужно %1, по струнам от %2-й до 1-й, а написано %3")
                       .arg(countOf(strings, nouns::Fret))
                       .arg(strings)
                       .arg(frets.size()));
    if (!fingers.isEmpty() && fingers.size() != strings)
        return bad(QStringLiteral("нужно %1, по струнам от %2-й до 1-й, а написано %3")
                       .arg(countOf(strings, nouns::Finger))
                       .arg(strings)
                       .arg(fingers.size()));
    definition.shape = Fingering(strings);
    definition.fingersWritten = !fingers.isEmpty();
    for (int i = 0; i < strings; ++i) {
        const int string = strings - i; // written from the first string a tablature writes
        // The written frets count from the base fret: 1 is the base fret itself.
        const int fret = frets[i] <= 0 ? frets[i] : frets[i] + definition.baseFret - 1;
        if (fret > instrument.highestFret)
            return bad(QStringLiteral("лад выше %1-го").arg(instrument.highestFret));
        definition.shape.setFret(string, fret);
        if (definition.fingersWritten)
            definition.shape.setFinger(string, fingers[i]);
    }
    m_definitions.removeIf([&definition](const ChordDefinition &earlier) { return earlier.name == definition.name; });
    m_definitions.append(definition);
}

ChordProSong ChordProSong::fromText(const QString &text, const Instrument &instrument)
{
    ChordProSong song;
    song.m_instrument = instrument;
    const QStringList lines = splitBaseLines(text);
    // The verbatim section being read, and the line it opened on (-1: none).
    QString openSection;
    qsizetype openedAt = -1;
    for (qsizetype i = 0;; ++i) {
        if (i == lines.size()) {
            if (openedAt < 0)
                break;
            // The section never ended: say so, and read what follows its start as lyrics.
            song.m_unclosed.append({openSection, int(openedAt + 1)});
            i = openedAt;
            openedAt = -1;
            continue;
        }
        const QString &line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'{')) {
            const QString inner = trimmed.mid(1, trimmed.endsWith(u'}') ? trimmed.size() - 2 : -1).trimmed();
            // The name ends at a colon, or at a blank in the older "{define Am 1 x 0 2 2 1 0}".
            static const QRegularExpression nameEnd(QStringLiteral("[:\\s]"));
            const qsizetype colon = inner.indexOf(nameEnd);
            const QString written = (colon < 0 ? inner : inner.left(colon)).trimmed();
            // "start_of_tab-guitar": a selector names the instrument the section is for.
            const QString directive = written.section(u'-', 0, 0).toLower();
            QString value = colon < 0 ? QString() : inner.mid(colon + 1).trimmed();
            if (colon >= 0 && inner[colon] != u':' && value.startsWith(u':'))
                value = value.mid(1).trimmed(); // "{title : …}"
            if (openedAt >= 0) {
                if (closesVerbatimSection(directive)) {
                    openedAt = -1;
                } else if (opensAnySection(directive)) {
                    // A new section before the end of a verbatim one: that one was never closed.
                    song.m_unclosed.append({openSection, int(openedAt + 1)});
                    openedAt = -1;
                }
            }
            if (openedAt >= 0)
                continue;
            if (opensVerbatimSection(directive)) {
                openSection = written;
                openedAt = i;
            } else {
                song.readDirective(directive, value, inner.trimmed(), int(i + 1));
            }
            continue;
        }
        if (openedAt < 0) {
            qsizetype pos = 0;
            for (;;) {
                const qsizetype open = line.indexOf(u'[', pos);
                if (open < 0)
                    break;
                const qsizetype close = line.indexOf(u']', open + 1);
                if (close < 0)
                    break; // an unclosed bracket holds no chord
                song.addBracketed(line.mid(open + 1, close - open - 1));
                pos = close + 1;
            }
        }
    }
    return song;
}

QString loadSongText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть песню %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Не удалось прочитать песню %1: %2").arg(path, file.errorString()));
    return songText(bytes);
}

ChordProSong ChordProSong::load(const QString &path, const Instrument &instrument)
{
    return fromText(loadSongText(path), instrument);
}

QString songText(const QByteArray &bytes)
{
    // A byte-order mark names its encoding; UTF-8 is taken when the bytes
    // are valid UTF-8, and anything else is an older Windows-1251 file.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        return decoder(bytes);
    }
    // Kept state: a letter cut off at the very end (a truncated file) is
    // dropped, and the rest still reads as the UTF-8 it is.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1251(bytes);
}

ChordProSong ChordProSong::fromBytes(const QByteArray &bytes, const Instrument &instrument)
{
    return fromText(songText(bytes), instrument);
}

bool hasChordProSuffix(const QString &path)
{
    static const QStringList suffixes{"cho", "crd", "chopro", "chordpro", "pro"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace strunova
