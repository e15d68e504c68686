# The two commands a player or developer needs: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS  ?= 10000000
SOAK_EVENTS ?= 1000000
SOAK_SEED  ?= $(shell date +%s)
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX     ?= /usr/local
DESTDIR    ?=
# The build's own progress lines stay; make's "Entering/Leaving directory" lines do not.
MAKEFLAGS  += --no-print-directory
# Warnings are errors in the builds `make test` makes (its targets below set ON, and the targets
# they build inherit it); a plain `make` or `make run` only shows them, so a newer compiler's new
# warning does not stop the game from building.
WERROR     ?= OFF
# The C and C++ files the formatting check reads and `make format` rewrites, new ones included.
FORMAT_FILES = $(shell git ls-files --cached --others --exclude-standard -- \
                 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                 'bench/*.cpp' 'bench/*.h' 'bench/*.c' 'fuzz/*.cpp' 'fuzz/*.h')

WEB_BUILD  ?= build-web
WEB_PORT   ?= 8433

.PHONY: all deps deps-run configure configure-game build game run test test-fast test-asan \
        test-fast-and-package test-tsan test-deb check-format deb screenshot bench fuzz soak stress \
        install uninstall format clean web web-serve

all: build

# What building and playing needs; `deps` adds the tools of the tests and the package.
deps-run:
	@scripts/install-deps run

deps:
	@scripts/install-deps test

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DPLIX_TESTS=ON -DPLIX_BENCH=ON -DPLIX_WERROR=$(WERROR) \
	  -DPLIX_WEB_SITE=$(abspath $(WEB_BUILD))/site >/dev/null

# The game alone needs neither GoogleTest nor Google Benchmark.
configure-game:
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DPLIX_TESTS=OFF -DPLIX_BENCH=OFF -DPLIX_WERROR=$(WERROR) \
	  >/dev/null

# Everything: the game, its tools and icons, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone, with what it needs to start.
game: configure-game
	@cmake --build $(BUILD) -j $(JOBS) --target plix

# Started from here, so the sound is found in wav/ and the scores stay in this folder. The game
# runs as a job that Ctrl+C ends through the trap, so a game that is closed, quit or interrupted
# ends without make's error; a game that cannot start still fails.
run: SHELL := /bin/bash
run: deps-run game
	@scores="$(CURDIR)/plixhigh.scr"; \
	if [[ " $(ARGS) " == *" --data-folder "* ]]; then \
	  data="$${XDG_DATA_HOME:-}"; [[ $$data == /* ]] || data="$$HOME/.local/share"; \
	  scores="$$data/plix/plixhigh.scr"; \
	fi; \
	echo "Starting PLIX; its scores are kept in $$scores"; \
	trap 'kill -TERM $$game 2>/dev/null' INT TERM; \
	./$(BUILD)/plix $(ARGS) & game=$$!; \
	wait $$game; status=$$?; \
	while kill -0 $$game 2>/dev/null; do wait $$game; status=$$?; done; \
	[[ $$status -eq 0 || $$status -eq 130 || $$status -eq 143 ]] || exit $$status

test: deps check-format test-fast-and-package test-asan test-tsan
test test-fast test-fast-and-package test-asan test-tsan: WERROR = ON

test-fast: build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# In `make test` the package builds, at low priority, while the native tests run: they leave a
# core idle for much of their time (the page's test waits on its browser), which the package's
# compiling takes without slowing them. Its report follows theirs.
test-fast-and-package: SHELL := /bin/bash
test-fast-and-package: build web
	@nice -n 15 $(MAKE) test-deb >$(BUILD)/test-deb.log 2>&1 & package=$$!; \
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); tests=$$?; \
	wait $$package; packaged=$$?; cat $(BUILD)/test-deb.log; \
	[[ $$tests -eq 0 && $$packaged -eq 0 ]]

test-asan:
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLIX_SANITIZE=ON -DPLIX_BENCH=OFF \
	  -DPLIX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -E browser_page

# The solver's worker thread under ThreadSanitizer: the puzzle library and its tests alone, among
# them the game ending while a search runs.
test-tsan:
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLIX_TSAN=ON -DPLIX_BENCH=OFF \
	  -DPLIX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_puzzle
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./$(TSAN_BUILD)/test_puzzle \
	  --gtest_filter='SolverWorker.*' --gtest_brief=1

# Every C and C++ file as clang-format lays it out (.clang-format); `make format` rewrites them so.
check-format:
	@test -n "$(FORMAT_FILES)" || { echo "check-format: no files found: not a git checkout?"; exit 1; }
	@clang-format --dry-run -Werror $(FORMAT_FILES)

# The browser page: a folder of static files, $(WEB_BUILD)/site, built with Debian's emscripten.
# The glyph table, the help pictures and the icons come from the native build's tools.
web: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target web_glyphs help_pictures web_icons
	@# A page build configured from an older source folder is configured afresh.
	@grep -qsx 'CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)' $(WEB_BUILD)/CMakeCache.txt || \
	  rm -rf $(WEB_BUILD)/CMakeCache.txt $(WEB_BUILD)/CMakeFiles
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) \
	  -DNATIVE_BUILD=$(abspath $(BUILD)) -DPLIX_WERROR=$(WERROR) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the page on this machine only: open http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site $(WEB_PORT)

bench: deps build
	./$(BUILD)/plix_bench

# The score file loader under libFuzzer with ASan + UBSan; not part of `make test`. New inputs
# found go to $(FUZZ_BUILD)/corpus, the committed fuzz/seeds are read as a start.
fuzz: deps
	@mkdir -p $(FUZZ_BUILD)/corpus
	clang++ -std=c++20 -O2 -g -Wall -Wextra -Wpedantic -fno-omit-frame-pointer \
	  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc \
	  fuzz/score_loader_fuzz.cpp src/scores/*.cpp -o $(FUZZ_BUILD)/score_loader_fuzz
	./$(FUZZ_BUILD)/score_loader_fuzz -runs=$(FUZZ_RUNS) -max_len=21000 -print_final_stats=1 \
	  $(FUZZ_BUILD)/corpus fuzz/seeds
# Eight games saving ten wins each at once, with every flush to the disk slowed by 0, 50, 250 and
# 500 ms; not part of `make test`, which runs the first two.
stress: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target test_scores
	PLIX_STRESS=1 ./$(BUILD)/test_scores --gtest_filter='*GamesSavingAtOnce*'

# The Debian package, plix_<version>_<arch>.deb, built by dpkg-buildpackage into dist/.
deb: deps
	@scripts/build-deb dist

# The package built and checked by lintian, where the packaging tools are installed.
test-deb:
	@if command -v dpkg-buildpackage >/dev/null && command -v lintian >/dev/null; then \
	  scripts/build-deb $(BUILD)/deb --lintian; \
	else \
	  echo "test-deb: dpkg-buildpackage or lintian is missing; the package is not checked"; \
	fi

# The picture of the game in the README, made by the game's own scripted run.
screenshot: game
	./$(BUILD)/plix --headless --now 2026-03-01T10:00:00 --script docs/screenshot.txt

# The game looks for its installed files under PREFIX, so the prefix is set before building.
install: deps-run
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DPLIX_TESTS=OFF -DPLIX_BENCH=OFF -DPLIX_WERROR=$(WERROR) \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target plix plix_icons
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --strip

# Removes what the last `make install` recorded in $(BUILD)/install_manifest.txt (give the same
# DESTDIR).
uninstall:
	@DESTDIR=$(DESTDIR) cmake --build $(BUILD) --target uninstall

# The whole game under a long seeded random stream of events, with ASan + UBSan; not part of
# `make test`, which runs a short one. SOAK_SEED=S repeats a run.
soak: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPLIX_SANITIZE=ON -DPLIX_BENCH=OFF \
	  -DPLIX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target plix_soak help_pictures
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./$(ASAN_BUILD)/plix_soak --events $(SOAK_EVENTS) --seed $(SOAK_SEED)

format:
	@test -n "$(FORMAT_FILES)" || { echo "format: no files found: not a git checkout?"; exit 1; }
	clang-format -i $(FORMAT_FILES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) dist
