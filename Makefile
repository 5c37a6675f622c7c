# The front door: `make run` and `make test` each install what they need.

PACKAGES := cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libsdl2-ttf-dev libx11-dev libfontconfig-dev libturbojpeg0-dev fonts-dejavu-core \
            libmpg123-dev xvfb x11-utils x11-apps xdotool openbox python3
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_GENERATE = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3) > /dev/null

.PHONY: deps release asan run run-debug test bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

release: deps
	@$(call CMAKE_GENERATE,build/release,Release,-DKADRY_BENCH=ON)
	@cmake --build build/release -j $(JOBS)

asan: deps
	@$(call CMAKE_GENERATE,build/asan,Debug,-DKADRY_SANITIZE=ON)
	@cmake --build build/asan -j $(JOBS)

run: release
	@ln -sf ../build/release/kadry demo/kadry
	@cd demo && ./kadry

# The same game in debug mode, which the program file's name chooses.
run-debug: release
	@ln -sf ../build/release/kadry "demo/Кадры Отладка.exe"
	@cd demo && "./Кадры Отладка.exe"

test: release asan
	ctest --test-dir build/release -j $(JOBS) --output-on-failure
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan -j $(JOBS) --output-on-failure

bench: release
	@for b in build/release/bench/*_bench; do tests/support/with_display.sh $$b || exit 1; done

clean:
	rm -rf build demo/kadry "demo/Кадры Отладка.exe"
