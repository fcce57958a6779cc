// Draws the program's pictures into a folder and lists them in res.qrc.
// Usage: strunova_resgen [BASE_FILE] OUTPUT_DIR
// The shipped bundle holds the fixed art only (splash, boards, icons, hints,
// glyphs): the program paints chord diagrams from their fingerings when it
// shows them. Given a base, the generator also draws one diagram per line,
// as the bundle once held them; the tests check the painted diagrams
// against those pictures.
#include "tools/resgen/pictures.h"

#include "chords/chord_base.h"
#include "chords/error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <cstdio>

namespace {

using strunova::pictures::NamedPicture;

// A diagram name becomes a file name; one that cannot be a plain file name
// (a separator, a leading dot, markup characters) is left out with a message.
bool usableFileName(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\:<>&\"'*?|");
    if (name.isEmpty() || name.startsWith(u'.'))
        return false;
    for (const QChar c : name) {
        if (c < u' ' || forbidden.contains(c))
            return false;
    }
    return true;
}

struct DiagramJob {
    QString name;
    const strunova::TChordRecord *record = nullptr;
};

// Draws and writes the diagrams on a few threads: a full base has thousands
// of them and each is independent of the others.
bool drawDiagrams(const QString &folder, const std::vector<DiagramJob> &jobs)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
            const QImage picture = strunova::pictures::reduceToPalette(
                strunova::pictures::drawChordDiagram(*jobs[i].record));
            if (!strunova::pictures::savePicture(folder, jobs[i].name, picture)) {
                std::fprintf(stderr, "strunova_resgen: cannot write %s.png in %s\n", qPrintable(jobs[i].name),
                             qPrintable(folder));
                failed = true;
            }
        }
    };
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    return !failed;
}

bool writeQrc(const QDir &out, const QStringList &files)
{
    QSaveFile qrc(out.filePath(QStringLiteral("res.qrc")));
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&qrc);
    stream << "<RCC>\n<qresource prefix=\"/\">\n";
    for (const QString &file : files)
        stream << "<file>" << file << "</file>\n";
    stream << "</qresource>\n</RCC>\n";
    stream.flush();
    return qrc.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: strunova_resgen [BASE_FILE] OUTPUT_DIR\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    const bool withDiagrams = argc == 3;
    const QString basePath = withDiagrams ? QString::fromLocal8Bit(argv[1]) : QString();
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));

    // The base is read before anything is written: a bad base leaves no list.
    strunova::TChordBase base;
    if (withDiagrams) {
        try {
            base.load(basePath);
        } catch (const strunova::Error &error) {
            std::fprintf(stderr, "strunova_resgen: %s\n", qPrintable(error.message()));
            return 1;
        }
        // Malformed lines get no picture; the program reports them itself when it loads the base.
        for (const auto &problem : base.problems())
            std::fprintf(stderr, "strunova_resgen: %s line %d skipped: %s\n", qPrintable(basePath),
                         problem.lineNumber, qPrintable(problem.reason));
    }
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "strunova_resgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    QStringList files;
    QSet<QString> written;
    auto save = [&](const QString &name, const QImage &image) {
        if (written.contains(name))
            return true; // a repeated base line: its diagram is already there
        const QString file = strunova::pictures::saveWindowPicture(out.path(), name, image);
        if (file.isEmpty()) {
            std::fprintf(stderr, "strunova_resgen: cannot write the picture %s in %s\n", qPrintable(name),
                         qPrintable(out.path()));
            return false;
        }
        written.insert(name);
        files.append(file);
        return true;
    };

    for (const NamedPicture &picture : strunova::pictures::fixedPictures()) {
        if (!save(picture.name, picture.image))
            return 1;
    }
    // The desktop entry's icon, beside the bundle's sources but not in the
    // bundle: 256 pixels here, and drawn again for each smaller size of the
    // icon theme in icons/NxN/ (a scaled-down picture blurs its thin lines).
    if (!strunova::pictures::savePicture(out.path(), QStringLiteral("strunova"),
                                          strunova::pictures::drawAppIcon(256)))
        return 1;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        const QString folder = out.filePath(QStringLiteral("icons/%1x%1").arg(size));
        if (!QDir().mkpath(folder)
            || !strunova::pictures::savePicture(folder, QStringLiteral("strunova"), strunova::pictures::drawAppIcon(size))) {
            std::fprintf(stderr, "strunova_resgen: cannot write the %dx%d icon in %s\n", size, size, qPrintable(folder));
            return 1;
        }
    }

    // One diagram per distinct name, in base order.
    std::vector<DiagramJob> jobs;
    for (const auto &entry : base.entries()) {
        const QString name = strunova::diagramName(entry.record);
        if (!usableFileName(name)) {
            std::fprintf(stderr, "strunova_resgen: line %d: no picture for the name %s\n",
                         entry.lineIndex + 1, qPrintable(name));
            continue;
        }
        if (written.contains(name))
            continue;
        written.insert(name);
        jobs.push_back({name, &entry.record});
    }
    if (!drawDiagrams(out.path(), jobs))
        return 1;
    for (const DiagramJob &job : jobs)
        files.append(job.name + QStringLiteral(".png"));
    const int diagrams = static_cast<int>(jobs.size());

    if (!writeQrc(out, files)) {
        std::fprintf(stderr, "strunova_resgen: cannot write %s\n", qPrintable(out.filePath(QStringLiteral("res.qrc"))));
        return 1;
    }
    std::printf("strunova_resgen: %d pictures (%d chord diagrams) in %lld ms\n", int(files.size()), diagrams,
                static_cast<long long>(clock.elapsed()));
    return 0;
}
