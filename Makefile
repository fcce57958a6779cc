# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts Strunova
#   make test  installs what is missing, builds and runs every test
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
# Looked up when a build is configured, after "deps" may have installed ccache.
CMAKE_LAUNCHER = $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps configure build run test test-asan bench fuzz package clean

deps:
	@./tools/install-deps.sh

# "make run" builds the program and its files; "make test" also the tests
# and benchmarks (BUILD_TESTING). Both share one build folder.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_LAUNCHER)

configure: deps
	@grep -qs "BUILD_TESTING:BOOL=ON" $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps
	@[ -f $(BUILD)/build.ninja ] || $(CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target strunova
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display: starting under Xvfb"; \
		xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD)/bin/strunova; \
	else \
		$(BUILD)/bin/strunova; \
	fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A Debian package of the installation: build/strunova_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# The same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# The chord base and the pictures come from the optimised build: drawing
# thousands of pictures with an instrumented generator would add nothing.
test-asan: build
	@[ -f $(BUILD_ASAN)/build.ninja ] || cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRUNOVA_SANITIZE=ON \
		-DSTRUNOVA_DATA_FROM=$(CURDIR)/$(BUILD) $(CMAKE_LAUNCHER)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/ubsan.supp \
		ctest --output-on-failure -j $(JOBS) -LE no-asan

# libFuzzer runs of the settings reader, the chord line and tablature
# parsing, the song reader and the chord-symbol reader, in a clang build of
# its own, FUZZ_TIME seconds each.
BUILD_FUZZ ?= build-fuzz
FUZZ_TIME  ?= 30
fuzz: deps
	@[ -f $(BUILD_FUZZ)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRUNOVA_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_LAUNCHER)
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_settings fuzz_tablature fuzz_song fuzz_chord_symbol
	mkdir -p $(BUILD_FUZZ)/corpus/settings $(BUILD_FUZZ)/corpus/tablature $(BUILD_FUZZ)/corpus/song $(BUILD_FUZZ)/corpus/chord_symbol
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_FUZZ)/fuzz/fuzz_settings -max_total_time=$(FUZZ_TIME) -max_len=4096 \
		$(BUILD_FUZZ)/corpus/settings fuzz/corpus/settings
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_FUZZ)/fuzz/fuzz_tablature -max_total_time=$(FUZZ_TIME) -max_len=4096 \
		$(BUILD_FUZZ)/corpus/tablature tests/data
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_FUZZ)/fuzz/fuzz_song -max_total_time=$(FUZZ_TIME) -max_len=4096 \
		$(BUILD_FUZZ)/corpus/song fuzz/corpus/song
	ASAN_OPTIONS=detect_leaks=0 $(BUILD_FUZZ)/fuzz/fuzz_chord_symbol -max_total_time=$(FUZZ_TIME) -max_len=64 \
		$(BUILD_FUZZ)/corpus/chord_symbol fuzz/corpus/chord_symbol

BENCHES := strunova_bench strunova_bench_sound strunova_bench_fretboard strunova_bench_print strunova_bench_basegen \
           strunova_bench_dropouts strunova_bench_practice strunova_bench_generated \
           strunova_bench_instruments
# Start-up and the chord sheet measured from outside, against a bare Qt
# window and against chordii + ps2pdf.
BENCH_TOOLS := strunova_bench_minimal_window strunova_bench_window_map strunova chordbase \
               strunova_bench_desktop_user strunova_bench_scan_recording
# The benchmark packages go in first: configuring looks for the XCB headers.
bench:
	@./tools/install-deps.sh bench
	$(MAKE) build
	cmake --build $(BUILD) --target $(BENCHES) $(BENCH_TOOLS)
	for b in $(BENCHES); do echo "== $$b"; QT_QPA_PLATFORM=offscreen $(BUILD)/bench/$$b || exit 1; done
	@echo "== drop-outs in the program as a user runs it"; ./bench/dropouts_desktop.sh $(BUILD)
	@echo "== start-up"; ./bench/startup.sh $(BUILD)
	@echo "== chord sheet"; ./bench/sheet_vs_chordii.sh $(BUILD)
	@echo "== song to PDF"; ./bench/song_to_pdf.sh $(BUILD)
	@echo "== songbook"; ./bench/songbook_vs_chordii.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
