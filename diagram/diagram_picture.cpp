/*
 * Turns chord diagrams from the painter of chord_diagram.h into 8-bit palette pictures and keeps
 * them for the session. reduceToPalette counts the colours, keeps the 256 commonest and sends each
 * rarer colour to its nearest kept one. diagramPicture paints a diagram, then reduces it.
 * DiagramCache keys each picture by what the painter draws from: cached looks the key up under the
 * mutex, paints outside the lock and stores the result. paintAll gathers the missing keys once and
 * shares them out over up to four threads.
 */
#include "diagram/diagram_picture.h"

#include "app/resource_library.h"
#include "chords/chord_record.h"
#include "chords/fingering.h"
#include "chords/instrument.h"
#include "diagram/chord_diagram.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace strunova::pictures {

QImage reduceToPalette(const QImage &image)
{
    // RGB32 gives one 32-bit word per pixel for the scan-line reads; the alpha byte is forced
    // opaque below, so one colour is counted once whatever alpha it holds.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    // Counted run by run: a diagram is mostly long runs of white and of ink,
    // so the table is asked once a run rather than once a pixel.
    QHash<QRgb, int> counts;
    counts.reserve(1024);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width();) {
            const QRgb colour = line[x] | 0xFF000000;
            int run = 1;
            while (x + run < source.width() && (line[x + run] | 0xFF000000) == colour)
                ++run;
            counts[colour] += run;
            x += run;
        }
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.push_back({it.value(), it.key()});
    // Commonest first, and ties go to the smaller colour value, so the palette order does not
    // depend on hash order. For example, 9000 white and 9000 black pixels put black (0xFF000000)
    // before white.
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // An 8-bit index holds 256 entries; with 300 colours, the 44 rarest are mapped in the loop
    // below.
    const size_t kept = std::min<size_t>(byCount.size(), 256);
    QList<QRgb> palette;
    QHash<QRgb, uchar> index;
    for (size_t i = 0; i < kept; ++i) {
        palette.append(byCount[i].second);
        index.insert(byCount[i].second, static_cast<uchar>(i));
    }
    // Nearest by squared RGB distance; the strict < keeps the earlier, commoner entry on a tie.
    // For example, (250,250,250) is 75 from white and 187500 from black, so it takes white's
    // index.
    for (size_t i = kept; i < byCount.size(); ++i) {
        const QRgb colour = byCount[i].second;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int p = 0; p < palette.size(); ++p) {
            const int dr = qRed(colour) - qRed(palette[p]);
            const int dg = qGreen(colour) - qGreen(palette[p]);
            const int db = qBlue(colour) - qBlue(palette[p]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = p;
            }
        }
        index.insert(colour, static_cast<uchar>(best));
    }
    QImage reduced(source.size(), QImage::Format_Indexed8);
    reduced.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = reduced.scanLine(y);
        // 0 has alpha 0 and every colour read here has alpha 0xFF, so the first pixel of a line
        // never matches.
        QRgb last = 0; // no opaque colour: the first pixel is looked up
        uchar lastIndex = 0;
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = in[x] | 0xFF000000;
            if (colour != last) {
                last = colour;
                lastIndex = index.value(colour);
            }
            out[x] = lastIndex;
        }
    }
    return reduced;
}

QImage diagramPicture(const TChordRecord &record)
{
    return reduceToPalette(drawChordDiagram(record));
}

QImage diagramPicture(const Instrument &instrument, const Fingering &fingering)
{
    return reduceToPalette(drawChordDiagram(instrument, fingering));
}

namespace {

// What the painter draws from: the instrument, the frets (as the fret mask
// holds them, or the fingering of a record without one) and the fingers.
QString cacheKey(const TChordRecord &record)
{
    // A record without a fret mask is keyed by its fingering's base tab, marked with a leading
    // '/'.
    const QString frets = record.fretMask.isEmpty() ? u'/' + record.fingering.baseTab() : record.fretMask;
    // Every record key names the standard guitar, since record diagrams are drawn on it.
    return standardGuitar().name + u'|' + frets + u'|' + record.fingers;
}

// Other instruments by their tuning and frets, which is what the painter
// draws from; the fingering as tablature and finger digits.
QString cacheKey(const Instrument &instrument, const Fingering &fingering)
{
    return tuningNotesText(instrument) + u'/' + QString::number(instrument.highestFret) + u'|' +
           fingering.tablature() + u'|' + fingering.fingerDigits();
}

} // namespace

QImage DiagramCache::picture(const TChordRecord &record)
{
    return cached(cacheKey(record), [&record] { return diagramPicture(record); });
}

QImage DiagramCache::picture(const Instrument &instrument, const Fingering &fingering)
{
    return cached(cacheKey(instrument, fingering), [&] { return diagramPicture(instrument, fingering); });
}

template <typename Paint>
QImage DiagramCache::cached(const QString &key, Paint paint)
{
    {
        const std::lock_guard lock(m_mutex);
        const auto known = m_pictures.constFind(key);
        // A hit returns the stored picture without painting.
        if (known != m_pictures.constEnd())
            return *known;
    }
    // Painted outside the lock, so threads paint different diagrams at once;
    // two that paint the same one get the same pixels.
    const QImage painted = paint();
    const std::lock_guard lock(m_mutex);
    // Insert replaces a picture another thread stored for the same key in the meantime; both hold
    // the same pixels.
    return *m_pictures.insert(key, painted);
}

void DiagramCache::paintAll(const std::vector<TChordRecord> &records)
{
    std::vector<const TChordRecord *> missing;
    {
        const std::lock_guard lock(m_mutex);
        // Drops duplicates within the list, so this call paints each missing picture once.
        QSet<QString> keys;
        for (const TChordRecord &record : records) {
            const QString key = cacheKey(record);
            if (!m_pictures.contains(key) && !keys.contains(key)) {
                keys.insert(key);
                missing.push_back(&record);
            }
        }
    }
    if (missing.empty())
        return;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic post-increment hands each index to exactly one thread; a thread stops once
        // its index passes the end.
        for (size_t i = next++; i < missing.size(); i = next++)
            picture(*missing[i]);
    };
    // The caller counts as one of the threads, so threads − 1 workers start, and never more than
    // there are missing records. For example, 8 ideal threads and 2 missing records give one
    // worker plus the caller.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads && size_t(t) < missing.size(); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
}

int DiagramCache::size() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pictures.size());
}

DiagramCache &DiagramCache::session()
{
    // A function-local static, built on the first call.
    static DiagramCache cache;
    return cache;
}

QImage chordPicture(const ResourceLibrary &resources, const QString &name, const TChordRecord &record)
{
    // The bundle's picture wins; only a name the bundle lacks is painted and cached.
    return resources.contains(name) ? resources.picture(name) : DiagramCache::session().picture(record);
}

QImage chordPicture(const ResourceLibrary &resources, const TChordRecord &record)
{
    return chordPicture(resources, diagramName(record), record);
}

} // namespace strunova::pictures
