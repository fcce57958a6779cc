// Start-up to a mapped window, measured from outside the program: the
// X server says when a top-level window is mapped (MapNotify on the root
// window), so the figure holds for any program, ours or a bare Qt one, and
// needs nothing inside it. Programs are started alternately, a few runs
// each; medians are printed, since the machine's load moves single runs.
//
// Usage: strunova_bench_window_map [--runs N] [--rss-after MS]
//            NAME WINDOWS COMMAND [NAME WINDOWS COMMAND ...]
// WINDOWS is how many top-level windows the program maps before its start
// counts as done (Strunova: the splash, then the main window). With
// --rss-after the last program's resident memory is read MS milliseconds
// after its last window was mapped, in the last run.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Program {
    std::string name;
    int windows = 1;
    std::string command;
    // Per run: milliseconds from the fork to each window's map.
    std::vector<std::vector<double>> maps;
};

struct MappedWindow {
    double ms = 0;
    int width = 0;
    int height = 0;
};

double msSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

pid_t startProgram(const std::string &command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The programs' own talk would interleave with the table.
        if (FILE *quiet = std::freopen("/dev/null", "w", stdout); !quiet)
            _exit(127);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

void stopProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// Waits for `count` distinct top-level windows to be mapped, or for the
// time-out. Returns the windows in the order they were mapped.
std::vector<MappedWindow> waitForMaps(xcb_connection_t *connection, xcb_window_t root, int count,
                                      SteadyClock::time_point start, int timeoutMs)
{
    std::vector<MappedWindow> mapped;
    std::vector<xcb_window_t> seen;
    const int fd = xcb_get_file_descriptor(connection);
    while (static_cast<int>(mapped.size()) < count) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            const int left = timeoutMs - static_cast<int>(msSince(start));
            if (left <= 0 || xcb_connection_has_error(connection))
                break;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, left);
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const double ms = msSince(start);
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            if (map->event == root && std::find(seen.begin(), seen.end(), map->window) == seen.end()) {
                seen.push_back(map->window);
                MappedWindow window{ms, 0, 0};
                if (xcb_get_geometry_reply_t *geometry =
                        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window), nullptr)) {
                    window.width = geometry->width;
                    window.height = geometry->height;
                    std::free(geometry);
                }
                mapped.push_back(window);
            }
        }
        std::free(event);
    }
    return mapped;
}

void drainEvents(xcb_connection_t *connection)
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        std::free(event);
}

long residentKiB(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    }
    return -1;
}

int usage()
{
    std::fprintf(stderr, "usage: strunova_bench_window_map [--runs N] [--rss-after MS] NAME WINDOWS COMMAND ...\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 7;
    int rssAfterMs = -1;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--rss-after") == 0 && i + 1 < argc) {
            rssAfterMs = std::atoi(argv[++i]);
        } else if (i + 2 < argc) {
            programs.push_back({argv[i], std::max(1, std::atoi(argv[i + 1])), argv[i + 2], {}});
            i += 2;
        } else {
            return usage();
        }
    }
    if (programs.empty())
        return usage();

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "strunova_bench_window_map: no X display (run it under xvfb-run)\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int s = 0; s < screenNumber; ++s)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    long rss = -1;
    long peak = -1;
    for (int run = 0; run < runs; ++run) {
        // Every other run starts with the other program, so neither always
        // finds the caches warmed by the one before.
        for (size_t k = 0; k < programs.size(); ++k) {
            Program &program = programs[run % 2 ? programs.size() - 1 - k : k];
            drainEvents(connection);
            const auto start = SteadyClock::now();
            const pid_t pid = startProgram(program.command);
            if (pid < 0) {
                std::perror("fork");
                return 1;
            }
            const std::vector<MappedWindow> mapped = waitForMaps(connection, root, program.windows, start, 20000);
            std::vector<double> times;
            std::printf("run %d  %-10s", run + 1, program.name.c_str());
            for (const MappedWindow &window : mapped) {
                times.push_back(window.ms);
                std::printf("  %7.1f ms (%dx%d)", window.ms, window.width, window.height);
            }
            std::printf("\n");
            std::fflush(stdout);
            const bool complete = static_cast<int>(mapped.size()) == program.windows;
            if (complete && rssAfterMs >= 0 && run == runs - 1 && &program == &programs.back()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(rssAfterMs));
                rss = residentKiB(pid, "VmRSS");
                peak = residentKiB(pid, "VmHWM");
            }
            stopProgram(pid);
            if (!complete) {
                std::fprintf(stderr, "%s mapped %zu of %d windows within 20 s\n", program.name.c_str(),
                             mapped.size(), program.windows);
                return 1;
            }
            program.maps.push_back(times);
        }
    }

    std::printf("\nmedians of %d runs, from the start of the process to the window's map:\n", runs);
    for (const Program &program : programs) {
        for (int w = 0; w < program.windows; ++w) {
            std::vector<double> column;
            for (const auto &times : program.maps)
                column.push_back(times[static_cast<size_t>(w)]);
            std::printf("  %-10s window %d  %7.1f ms\n", program.name.c_str(), w + 1, median(column));
        }
        if (program.windows > 1) {
            std::vector<double> gaps;
            for (const auto &times : program.maps)
                gaps.push_back(times.back() - times.front());
            std::printf("  %-10s last window after the first  %7.1f ms\n", program.name.c_str(), median(gaps));
        }
    }
    if (programs.size() >= 2) {
        // Ratio of the first windows, run by run and overall.
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run)
            ratios.push_back(programs.back().maps[static_cast<size_t>(run)].front()
                             / programs.front().maps[static_cast<size_t>(run)].front());
        std::vector<double> firsts[2];
        for (int p : {0, 1}) {
            const Program &program = p ? programs.back() : programs.front();
            for (const auto &times : program.maps)
                firsts[p].push_back(times.front());
        }
        std::printf("  first window, %s / %s: %.2f (ratio of medians), %.2f (median of per-run ratios)\n",
                    programs.back().name.c_str(), programs.front().name.c_str(),
                    median(firsts[1]) / median(firsts[0]), median(ratios));
    }
    if (rss >= 0)
        std::printf("  %s resident %.1f MiB, peak %.1f MiB, %d ms after its last window\n",
                    programs.back().name.c_str(), static_cast<double>(rss) / 1024.0,
                    static_cast<double>(peak) / 1024.0, rssAfterMs);
    xcb_disconnect(connection);
    return 0;
}
