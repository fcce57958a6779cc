#pragma once

// A chord diagram as a picture: drawn by the painter of chord_diagram.h and
// reduced to the 8-bit palette the pictures of res.rcc are stored in, so a
// diagram painted when it is shown has the very pixels of the picture the
// build used to draw for it. Painted pictures are kept for the session.

#include <QHash>
#include <QImage>
#include <QString>

#include <mutex>
#include <vector>

namespace strunova {

class Fingering;
class ResourceLibrary;
struct Instrument;
struct TChordRecord;

namespace pictures {

// An 8-bit palette copy of an opaque picture: exact when it has at most 256
// colours, otherwise the rarest colours (edge blends) take their nearest kept
// colour. Solid areas keep their exact colour either way. Palette pictures
// are written several times faster and take a third of the space.
QImage reduceToPalette(const QImage &image);

// The 135 x 130 diagram of a record after the palette step.
QImage diagramPicture(const TChordRecord &record);
// The diagram of a fingering on an instrument after the palette step.
QImage diagramPicture(const Instrument &instrument, const Fingering &fingering);

// Diagrams painted so far, keyed by instrument and fingering (frets and
// fingers): two chords that share a grip and its fingers share a picture.
// Safe to ask from several threads.
class DiagramCache {
public:
    QImage picture(const TChordRecord &record);
    // A fingering on any instrument of 4 to 7 strings.
    QImage picture(const Instrument &instrument, const Fingering &fingering);
    // Paints the diagrams of records not painted yet on a few threads at
    // once, so that a page of them shows sooner than one by one.
    void paintAll(const std::vector<TChordRecord> &records);
    int size() const;

    // The one cache of the running program.
    static DiagramCache &session();

private:
    template <typename Paint>
    QImage cached(const QString &key, Paint paint);

    mutable std::mutex m_mutex;
    QHash<QString, QImage> m_pictures;
};

// The picture a chord's diagram is shown with, wherever it is shown (the
// variant buttons, the preview page): the bundle's picture of the diagram's
// name where the bundle holds one, else the diagram painted from the
// record's fingering, kept in the session's cache.
QImage chordPicture(const ResourceLibrary &resources, const QString &name, const TChordRecord &record);
// The same under the record's own diagram name.
QImage chordPicture(const ResourceLibrary &resources, const TChordRecord &record);

} // namespace pictures
} // namespace strunova
