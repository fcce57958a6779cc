#include "chords/chord_record.h"

#include "chords/error.h"
#include "chords/text_split.h"

namespace strunova {

const QStringList &chordKinds()
{
    static const QStringList kinds = [] {
        QStringList texts;
        for (const vocabulary::ChordKind &kind : vocabulary::ChordKinds)
            texts << QString::fromUtf8(kind.text.data(), static_cast<qsizetype>(kind.text.size()));
        return texts;
    }();
    return kinds;
}

int kindIndex(const QString &kind)
{
    return static_cast<int>(chordKinds().indexOf(kind));
}

std::optional<ChordId> chordIdOf(const TChordRecord &record)
{
    bool rootOk = false, bassOk = false;
    const int root = record.root.toInt(&rootOk);
    const int bass = record.bass.toInt(&bassOk);
    const int kind = kindIndex(record.kind);
    const auto isNote = [](bool ok, int note) { return ok && note >= 0 && note < vocabulary::NoteCount; };
    if (!isNote(rootOk, root) || !isNote(bassOk, bass) || kind < 0)
        return std::nullopt;
    return ChordId{root, kind, bass};
}

const QStringList &sharpNoteNames()
{
    static const QStringList names = [] {
        QStringList texts;
        for (std::string_view name : vocabulary::NoteNames)
            texts << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        return texts;
    }();
    return names;
}

bool TChordRecord::sounds(int string, int fret) const
{
    // A base line answers from its mask; a record made from a fingering
    // (a song's own shape, a practice chord, a generated variant) has none.
    if (fretMask.isEmpty())
        return fret >= 0 && fret < FretCount && string <= StringCount && fingering.fret(string) == fret;
    const qsizetype position = (string - 1) * FretCount + fret;
    return position >= 0 && position < fretMask.size() && fretMask.at(position) == u'1';
}

TChordRecord ParseChordLine(const QString &line)
{
    // Six times the text before the first "@" and the rest after it, as
    // TextBefore and TextAfter would cut them, walked by position so that
    // only the fields are copied: every start-up parses the whole base.
    QString fields[6];
    qsizetype start = 0;
    bool cutAll = true;
    for (QString &field : fields) {
        if (!cutAll)
            break; // the rest is empty, and so is every later field
        const qsizetype at = line.indexOf(u'@', start);
        if (at < 0) {
            field = line.mid(start);
            cutAll = false;
        } else {
            field = line.mid(start, at - start);
            start = at + 1;
        }
    }
    TChordRecord record;
    record.root = fields[0];
    record.kind = fields[1];
    record.bass = fields[2];
    record.tab = fields[3];
    static const QString dot = QStringLiteral(".");
    record.variantCount = static_cast<quint8>(strictToInt(TextBefore(dot, fields[4])));
    record.variantNumber = static_cast<quint8>(strictToInt(TextAfter(dot, fields[4])));
    record.fingers = fields[5];
    if (cutAll)
        record.fretMask = line.mid(start);
    record.fingering = Fingering::fromBaseFields(record.tab, record.fingers, standardGuitar()).value_or(Fingering());
    return record;
}

QString diagramName(const QString &root, const QString &kind, const QString &bass,
                    int variantCount, int variantNumber)
{
    // Every picture is a file of the resource bundle, whose names hold no
    // slash: the slash of a kind such as "6/9" is written as a hyphen.
    QString fileKind = kind;
    fileKind.replace(u'/', u'-');
    return QStringLiteral("D%1D%2D%3D%4D%5").arg(root, fileKind, bass).arg(variantCount).arg(variantNumber);
}

QString diagramName(const TChordRecord &record)
{
    return diagramName(record.root, record.kind, record.bass, record.variantCount, record.variantNumber);
}

} // namespace strunova
