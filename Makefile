# The front door: `make run` and `make test` each install what they need.

# What building and running the player needs, and what the tests, the
# checks, the fuzzers and the package need besides.
PLAYER_PACKAGES := cmake g++ make pkg-config libcli11-dev libsdl2-dev libsdl2-ttf-dev libx11-dev libfontconfig-dev \
            libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev libmpg123-dev libvorbis-dev libsndfile1-dev libgraphviz-dev \
            libarchive-dev \
            fonts-dejavu-core fonts-liberation2 fonts-wine
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev graphviz clang libclang-rt-14-dev clang-format clang-tidy \
            xvfb x11-utils x11-apps x11-xkb-utils xkb-data xdotool openbox python3 vim git file dpkg-dev lintian \
            appstream desktop-file-utils man-db
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_GENERATE = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3) > /dev/null

.PHONY: player-deps deps player release asan run run-debug lint test bench fuzz install package clean
PREFIX ?= /usr/local

# Installs the packages named that are missing.
define INSTALL_MISSING
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

player-deps:
	$(call INSTALL_MISSING,$(PLAYER_PACKAGES))

deps: player-deps
	$(call INSTALL_MISSING,$(TEST_PACKAGES))

# The player alone, for `make run`: a first build without the tests, which
# a later `make test` turns on in the same folder.
player: player-deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
	  $(if $(wildcard build/release/CMakeCache.txt),,-DKADRY_TESTS=OFF) > /dev/null
	@cmake --build build/release -j $(JOBS) --target kadry

release: deps
	@$(call CMAKE_GENERATE,build/release,Release,-DKADRY_TESTS=ON -DKADRY_BENCH=ON)
	@cmake --build build/release -j $(JOBS)

asan: deps
	@$(call CMAKE_GENERATE,build/asan,Debug,-DKADRY_SANITIZE=ON)
	@cmake --build build/asan -j $(JOBS)

run: player
	@ln -sf ../build/release/kadry demo/kadry
	@cd demo && ./kadry

# The same game in debug mode, which the program file's name chooses.
run-debug: player
	@ln -sf ../build/release/kadry "demo/Кадры Отладка.exe"
	@cd demo && "./Кадры Отладка.exe"

# The sources as .clang-format lays them out, and the checks and names of
# .clang-tidy, over every file the build compiles (the layering probes,
# which must not compile, aside). Fails when it finds no file to check.
LINTED := /((app|ui|engine|sound|platform|bench|fuzz)(/[a-z]+)?|tests/(?!layering/)[a-z]+(/[a-z]+)*)/[^/]*\.cpp$$
lint: release
	@tests/support/lint.sh build/release $(JOBS) '$(LINTED)'

test: release asan lint
	ctest --test-dir build/release -j $(JOBS) --output-on-failure
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan -j $(JOBS) --output-on-failure

# Every benchmark program on a virtual 1920x1080 display of its own. Their
# figures and the machine's description go into docs/benchmarks.md, which
# bench/write_report.py writes only when every program ended well ("BENCH
# END" reaches it); the whole output stays in build/release/bench.log.
bench: release
	@{ for b in build/release/bench/*_bench; do printf '\nBENCH %s\n' "$$b"; \
	     DISPLAY= KADRY_E2E_SCREEN=1920x1080 tests/support/with_display.sh $$b || exit 1; done; \
	   printf '\nBENCH END\n'; } | tee build/release/bench.log | bench/write_report.py docs/benchmarks.md

# Every reader of game files under libFuzzer (clang, with AddressSanitizer
# and UndefinedBehaviorSanitizer), each for FUZZ_SECONDS, FUZZ_JOBS at once;
# each run's figures go to fuzz/runs.log. The inputs that reach new code
# gather in build/fuzz/corpus; one that crashes, hangs (10 s) or leaks is
# written to build/fuzz/findings/<target>/ and fails the run.
# Such an input, once its fault is fixed, goes into fuzz/corpus/<target>/,
# which `make test` runs through every target. Then the save is killed
# a thousand times in each place it goes while it writes (fifty times in
# `make test`), as root and as a user whom a read-only folder refuses.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS := profile_text text_list profile_integer name_resolver variables text_layout jpeg sound frame \
  check story_map explore found_faces settings
fuzz: release
	@CC=clang CXX=clang++ $(call CMAKE_GENERATE,build/fuzz,RelWithDebInfo,-DKADRY_FUZZ=ON -DKADRY_SANITIZE=ON -DKADRY_TESTS=OFF)
	@cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)
	KADRY_LONG_TESTS=1 build/release/tests/engine_tests --gtest_brief=1 \
	  --gtest_filter='InterruptedSaveTest.AKilledSaveLeavesTheOldSaveOrTheNewWhole'
	KADRY_LONG_TESTS=1 tests/support/as_other_user.sh build/release/tests/engine_tests --gtest_brief=1 \
	  --gtest_filter='InterruptedSaveTest.AKilledSaveLeavesTheOldSaveOrTheNewWhole'

install: release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package in build/release: apt install ./build/release/kadry_*.deb
package: release
	cd build/release && cpack -G DEB

clean:
	rm -rf build demo/kadry "demo/Кадры Отладка.exe"
