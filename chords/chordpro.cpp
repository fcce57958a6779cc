#include "chords/chordpro.h"

#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/codepage.h"
#include "chords/error.h"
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
        if (!text.startsWith(syllable.name) && !text.startsWith(syllable.name.toString().toUpper()))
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

} // namespace

std::optional<SongChord> parseSongChord(const QString &name, LetterB letterB)
{
    const QString text = name.trimmed();
    for (const NoteReading &root : noteReadings(text, letterB)) {
        const QStringView rest = QStringView(text).mid(root.length);
        if (solfegeWord(root, rest))
            continue;
        const qsizetype slash = bassSlash(rest);
        const std::optional<QString> kind = kindForSuffix((slash < 0 ? rest : rest.left(slash)).toString());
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
    const QString text = name.trimmed();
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

void ChordProSong::addBracketed(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name.startsWith(u'*'))
        return; // an annotation, shown above the lyrics, never a chord
    // "F#mi(E)" and "Am G" are two chords; "C7(b9)" is one, its parentheses
    // part of the name; "Am(x2)" is a chord and a repeat mark; "Verse 2" is
    // one text that is no chord.
    QStringList parts = bracketParts(name);
    const bool allChords = std::all_of(parts.cbegin(), parts.cend(), looksLikeChord);
    const bool anyChord = std::any_of(parts.cbegin(), parts.cend(), looksLikeChord);
    if (!(parts.size() > 1 && allChords) && (looksLikeChord(name) || !anyChord))
        parts = {name};
    for (const QString &part : std::as_const(parts)) {
        QStringList &into = looksLikeChord(part) ? m_chordNames : m_notChords;
        if (!into.contains(part))
            into.append(part);
        if (&into == &m_chordNames && (part.startsWith(u'H') || part.contains(QLatin1String("/H"))))
            m_usesH = true;
    }
}

ChordProSong ChordProSong::fromText(const QString &text)
{
    ChordProSong song;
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
            const QString inner = trimmed.mid(1, trimmed.endsWith(u'}') ? trimmed.size() - 2 : -1);
            const qsizetype colon = inner.indexOf(u':');
            const QString written = (colon < 0 ? inner : inner.left(colon)).trimmed();
            // "start_of_tab-guitar": a selector names the instrument the section is for.
            const QString directive = written.section(u'-', 0, 0).toLower();
            const QString value = colon < 0 ? QString() : inner.mid(colon + 1).trimmed();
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
            } else if ((directive == QLatin1String("subtitle") || directive == QLatin1String("st"))
                       && song.m_subtitle.isEmpty()) {
                song.m_subtitle = value;
            } else if ((directive == QLatin1String("title") || directive == QLatin1String("t"))
                       && song.m_title.isEmpty()) {
                song.m_title = value;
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

ChordProSong ChordProSong::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть песню %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Не удалось прочитать песню %1: %2").arg(path, file.errorString()));
    return fromBytes(bytes);
}

ChordProSong ChordProSong::fromBytes(const QByteArray &bytes)
{
    // A byte-order mark names its encoding; UTF-8 is taken when the bytes
    // are valid UTF-8, and anything else is an older Windows-1251 file.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        return fromText(decoder(bytes));
    }
    // Kept state: a letter cut off at the very end (a truncated file) is
    // dropped, and the rest still reads as the UTF-8 it is.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return fromText(text);
    return fromText(decodeWindows1251(bytes));
}

bool hasChordProSuffix(const QString &path)
{
    static const QStringList suffixes{"cho", "crd", "chopro", "chordpro", "pro"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace strunova
