// Figures for the note grid: repainting the fretboard band after every cell
// has been shown in a new glow colour, with the glow pictures drawn from
// scratch (cold cache) and taken from the cache (warm), and one strum's worth
// of single-cell repaints; and a change of instrument: the grid given the
// seven-string guitar's rows and back, and a board picture drawn for seven
// strings.
#include "chords/instrument.h"
#include "fretboard/board_layout.h"
#include "fretboard/board_picture.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr quint32 Colours[] = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0x000000};
const QRect Band(0, 380, 980, 177);

struct Board {
    Board()
    {
        client.setFixedSize(980, 557);
        grid.BuildGrid(&client);
        target.fill(Qt::white);
    }
    // Paints the band the way the window system asks the window to.
    void repaint() { client.render(&target, QPoint(), QRegion(Band)); }

    QWidget client;
    strunova::TFretGrid grid;
    QImage target{Band.size(), QImage::Format_ARGB32_Premultiplied};
};

void BM_RepaintGridCold(benchmark::State &state)
{
    Board board;
    int colour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        strunova::GlowLabel::clearGlowCache();
        board.grid.ShowAllCells(Colours[colour++ % 5]);
        state.ResumeTiming();
        board.repaint();
    }
}
BENCHMARK(BM_RepaintGridCold)->Unit(benchmark::kMillisecond);

void BM_RepaintGridWarm(benchmark::State &state)
{
    Board board;
    for (quint32 colour : Colours) {
        board.grid.ShowAllCells(colour);
        board.repaint();
    }
    int colour = 0;
    for (auto _ : state) {
        board.grid.ShowAllCells(Colours[colour++ % 5]);
        board.repaint();
    }
}
BENCHMARK(BM_RepaintGridWarm)->Unit(benchmark::kMillisecond);

// A strum marks up to six cells, repainting after each.
void BM_StrumSixCellsWarm(benchmark::State &state)
{
    Board board;
    board.repaint();
    for (auto _ : state) {
        board.grid.HideAllCells();
        for (int string = 1; string <= strunova::StringCount; ++string) {
            board.grid.ShowCell(string, string, Colours[string % 5]);
            board.repaint();
        }
    }
}
BENCHMARK(BM_StrumSixCellsWarm)->Unit(benchmark::kMillisecond);

// The grid's half of a change of instrument: seven rows of new cells named
// and placed, then the guitar's six again, repainted after each.
void BM_RestringGridSevenAndBack(benchmark::State &state)
{
    Board board;
    const strunova::Instrument *sevenString = nullptr;
    for (const strunova::Instrument &instrument : strunova::instrumentTable())
        if (instrument.stringCount() == 7)
            sevenString = &instrument;
    board.repaint();
    for (auto _ : state) {
        for (const strunova::Instrument *instrument : {sevenString, &strunova::standardGuitar()}) {
            board.grid.SetStrings(*instrument);
            board.grid.PlaceCells(strunova::BoardOrientation::Normal);
            board.repaint();
        }
    }
}
BENCHMARK(BM_RestringGridSevenAndBack)->Unit(benchmark::kMillisecond);

// The board picture an instrument of seven strings needs, drawn once per change.
void BM_DrawSevenStringBoard(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(strunova::drawBoardPicture(7, strunova::BoardOrientation::Normal));
}
BENCHMARK(BM_DrawSevenStringBoard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
