// Figures for the chord base and the lookup: loading a 10,000-line base,
// one lookup scan over it, a lookup painting its diagrams on first show, and
// start-up to the end of the main window's set-up.
#include "shell/logo.h"
#include "app/resource_library.h"
#include "chordgen/voicing_source.h"
#include "chords/chord_base.h"
#include "chords/clock.h"
#include "chords/codepage.h"
#include "chordgen/instrument_chords.h"
#include "chords/instrument.h"
#include "chords/lookup.h"
#include "diagram/diagram_picture.h"
#include "sound/midi_output.h"
#include "ui/form1.h"
#include "named_control.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The shipped base's first lines followed by chords of a kind the lookup
// below never asks for, up to 10,000 lines.
QByteArray bigBase()
{
    QFile shipped(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    strunova::TChordBase base;
    base.setBytes(shipped.readAll());
    QStringList lines = base.lines();
    const QString filler = QStringLiteral("%1@7sus4@%1@X X 0 0 0 0@8.%2@000000@") + QString(96, u'0');
    for (int i = 0; lines.size() < 10000; ++i)
        lines.append(filler.arg(i % 12).arg(i % 8 + 1));
    while (lines.size() > 10000)
        lines.removeLast();
    return strunova::encodeWindows1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void BM_LoadBase10000(benchmark::State &state)
{
    const QByteArray bytes = bigBase();
    for (auto _ : state) {
        strunova::TChordBase base;
        base.setBytes(bytes);
        benchmark::DoNotOptimize(base.entries().size());
    }
    state.counters["lines"] = 10000;
}
BENCHMARK(BM_LoadBase10000)->Unit(benchmark::kMillisecond);

struct Program {
    QTemporaryDir dir;
    strunova::ResourceLibrary resources;
    strunova::SilentMidiOutput midi;
    strunova::InstantClock clock;
    strunova::TChordBase base;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;

    // Runs over links to the build's program folder, so the settings it
    // writes at the end stay out of that folder.
    explicit Program(const QString &shippedDir)
    {
        for (const char *name : {"res.rcc", "base.zarnik", "CALIBRI.TTF", "Skins"})
            QFile::link(shippedDir + u'/' + QLatin1String(name), dir.filePath(QLatin1String(name)));
        const QString programDir = dir.path();
        resources.load(programDir + QStringLiteral("/res.rcc"));
        logo = std::make_unique<TLLL>(resources, programDir);
        logo->Timer1->stop();
        strunova::AppEnvironment environment{programDir, &midi, &clock};
        form = std::make_unique<TForm1>(*logo, resources, base, environment);
    }
};

void BM_LookupScan10000(benchmark::State &state)
{
    Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
    program.base.setBytes(bigBase());
    TForm1 &form = *program.form;
    strunova::testing::control<QComboBox>(form, "sComboBoxEx1")->setCurrentIndex(9);
    strunova::testing::control<QComboBox>(form, "Dopolnenye")->setCurrentIndex(3);
    strunova::testing::control<QComboBox>(form, "sComboBox1")->setCurrentIndex(9);
    for (auto _ : state)
        form.penie(1, false);
    state.counters["lines"] = program.base.lineCount();
}
BENCHMARK(BM_LookupScan10000)->Unit(benchmark::kMillisecond);

// Tablature searches in the shipped base as a user makes them: typed into
// the field and "Найти" clicked. The tablatures are that of the first line,
// the one whose first occurrence comes last in the file, and one that no
// line holds. The found chord is shown and strummed on an instant clock.
enum TabCase { FirstLine, LastLine, NotFound };

QString typedTablature(const strunova::TChordBase &base, int which)
{
    if (which == NotFound || base.entries().empty())
        return QStringLiteral("9 9 9 9 9 9");
    if (which == FirstLine)
        return base.entries().front().record.fingering.tablature();
    QSet<QString> seen;
    QString last;
    for (const strunova::TChordBase::Entry &entry : base.entries()) {
        const QString tablature = entry.record.fingering.tablature();
        if (!seen.contains(tablature))
            last = tablature;
        seen.insert(tablature);
    }
    return last;
}

void BM_TabSearchInWindow(benchmark::State &state)
{
    Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
    TForm1 &form = *program.form;
    auto *field = strunova::testing::control<QLineEdit>(form, "sEdit1");
    auto *find = strunova::testing::control<QPushButton>(form, "sButtonTAB");
    field->setMaxLength(32);
    field->setText(typedTablature(program.base, static_cast<int>(state.range(0))));
    for (auto _ : state)
        find->click();
    state.SetLabel(field->text().toStdString());
}
BENCHMARK(BM_TabSearchInWindow)->Arg(FirstLine)->Arg(LastLine)->Arg(NotFound)->Unit(benchmark::kMillisecond);

// The same three searches as the scan alone, without a window: what the
// lookup costs before anything is shown.
void BM_TabScan(benchmark::State &state)
{
    strunova::TChordBase base;
    base.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    const std::optional<strunova::Fingering> key =
        strunova::Fingering::fromTablature(typedTablature(base, static_cast<int>(state.range(0))), strunova::standardGuitar());
    size_t matches = 0;
    for (auto _ : state) {
        const strunova::LookupResult result = strunova::scanChordBase(base, {}, 0, key);
        matches = result.matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["lines"] = base.lineCount();
}
BENCHMARK(BM_TabScan)->Arg(FirstLine)->Arg(LastLine)->Arg(NotFound)->Unit(benchmark::kMicrosecond);

// The chord controls of the main window: chord k of the 156 plain chords
// is root k % 12 over itself, of kind k / 12.
struct ChordChooser {
    explicit ChordChooser(TForm1 &form)
        : root(strunova::testing::control<QComboBox>(form, "sComboBoxEx1")),
          kind(strunova::testing::control<QComboBox>(form, "Dopolnenye")),
          bass(strunova::testing::control<QComboBox>(form, "sComboBox1")),
          find(strunova::testing::control<QPushButton>(form, "sButton1"))
    {
    }
    void choose(int chord) const
    {
        root->setCurrentIndex(chord % 12);
        kind->setCurrentIndex(chord / 12 % 13);
        bass->setCurrentIndex(chord % 12);
    }
    QComboBox *root;
    QComboBox *kind;
    QComboBox *bass;
    QPushButton *find;
};

// A lookup in the shipped program folder, whose bundle holds no chord
// pictures: "Найти" on a chord never shown before, its variant buttons'
// diagrams (eight for most) painted on first show, the chord strummed on an
// instant clock. Each iteration takes the next of the 156 plain chords.
void BM_LookupPaintingItsDiagrams(benchmark::State &state)
{
    Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
    TForm1 &form = *program.form;
    const ChordChooser chooser(form);
    int chord = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chooser.choose(chord);
        ++chord;
        state.ResumeTiming();
        chooser.find->click();
    }
    state.counters["diagrams painted"] = strunova::pictures::DiagramCache::session().size();
}
BENCHMARK(BM_LookupPaintingItsDiagrams)->Unit(benchmark::kMillisecond)->Iterations(156);

// Switching the instrument and showing the first chord on it, as "Вид →
// Строй" and "Найти" do: each iteration moves to the next instrument of
// the table and looks up a chord not asked for on it before, so its
// variants are generated (the session keeps them afterwards), their
// diagrams painted and the chord strummed on an instant clock.
void BM_SwitchInstrumentAndFind(benchmark::State &state)
{
    Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
    TForm1 &form = *program.form;
    const ChordChooser chooser(form);
    const std::vector<strunova::Instrument> &table = strunova::instrumentTable();
    int step = 0;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const strunova::Instrument &next = table[size_t(step) % table.size()];
        const int chord = step / int(table.size());
        chooser.choose(chord);
        ++step;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        form.model().setInstrument(next);
        chooser.find->click();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["instruments"] = double(table.size());
    state.counters["slowest ms"] = slowest;
}
BENCHMARK(BM_SwitchInstrumentAndFind)->Unit(benchmark::kMillisecond)->Iterations(48);

// The switch of instrument starts generating the instrument's whole table
// on a thread of its own. While it runs the window keeps answering: each
// iteration switches to the next instrument (the standard guitar left out,
// its chords are the base's) and then, until the table is complete, asks
// "Найти" for chord after chord and lets the event loop turn. Reported: the
// switch itself, the slowest "Найти" and the longest turn of the event loop
// while the table was being made, and how long the table took.
void BM_TableMadeInTheBackground(benchmark::State &state)
{
    Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
    TForm1 &form = *program.form;
    const ChordChooser chooser(form);
    std::vector<strunova::Instrument> instruments;
    for (const strunova::Instrument &instrument : strunova::instrumentTable())
        if (!strunova::VoicingSource::keepsBookLines(instrument))
            instruments.push_back(instrument);
    const std::vector<strunova::ChordId> table = strunova::ChordTablePreparer::walkOrder();
    size_t step = 0;
    double slowestSwitch = 0, slowestFind = 0, longestTurn = 0, slowestTable = 0;
    for (auto _ : state) {
        const strunova::Instrument &next = instruments[step++ % instruments.size()];
        QElapsedTimer whole;
        whole.start();
        form.model().setInstrument(next);
        slowestSwitch = std::max(slowestSwitch, double(whole.nsecsElapsed()) / 1e6);
        int chord = 0;
        const auto complete = [&] {
            return std::all_of(table.begin(), table.end(), [&](const strunova::ChordId &id) {
                return strunova::InstrumentChords::session().holds(next, id);
            });
        };
        while (!complete()) {
            chooser.choose(chord);
            ++chord;
            QElapsedTimer timer;
            timer.start();
            chooser.find->click();
            slowestFind = std::max(slowestFind, double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, double(timer.nsecsElapsed()) / 1e6);
            QThread::msleep(20);
        }
        slowestTable = std::max(slowestTable, double(whole.nsecsElapsed()) / 1e9);
    }
    state.counters["slowest switch ms"] = slowestSwitch;
    state.counters["slowest find ms"] = slowestFind;
    state.counters["longest event turn ms"] = longestTurn;
    state.counters["slowest table s"] = slowestTable;
}
BENCHMARK(BM_TableMadeInTheBackground)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        Program program(QStringLiteral(STRUNOVA_PROGRAM_DIR));
        benchmark::DoNotOptimize(program.form.get());
        state.PauseTiming(); // tearing down (and writing settings) is not start-up
        program.form.reset();
        program.logo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
