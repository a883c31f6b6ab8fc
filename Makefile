# Set-up, build, run and test on a fresh Debian machine (as root or with sudo).
#   make run   installs what is missing, builds, runs the flow on the bundled example
#   make test  installs what is missing, builds with the sanitizers, runs every test
#   make check-seeds  builds, then runs druv-check on SEEDS (1000) designs of
#              druv-gen under three option sets each (the long mode)
#   make check-sim  builds, then runs druv-equiv (druv-sim against vvp) on
#              SIM_SEEDS (200) designs of druv-gen, 20 input vectors each,
#              under four runs each (the long mode of the equivalence check)
#   make bench-hls  builds, schedules the high-level-synthesis benchmarks
#              (bench/hls/) without and with -opt, prints the table and
#              writes bench/hls-results.md
#   make bench runs the benchmarks: bench-hls and bench-scale
#   make bench-scale installs what is missing, builds, times druv-iverilog
#              and druv on generated designs of 1,000 to 20,000 operations
#              and writes bench/results.md (bench/run.sh says how to choose)
#   make install  builds, installs every program, druv-iverilog's directory,
#              quilbor's desktop entry and icon under PREFIX (/usr/local);
#              DESTDIR stages the tree elsewhere
#   make uninstall  removes exactly what make install installed (the files
#              named in build/release/install_manifest.txt)
#   make fuzz  installs clang and libFuzzer, builds the fuzz targets (engine,
#              check, sim, export, viewer, ivl) and runs them in turn for
#              FUZZ_SECONDS in all (600 by default, split evenly), or only
#              FUZZ_TARGET (e.g. FUZZ_TARGET=check); one core, at the lowest
#              priority; findings go to build/fuzz/<target>/artifacts

PACKAGES := cmake make g++ libgtest-dev libgmock-dev libfltk1.3-dev libpng-dev libx11-dev iverilog \
            xvfb xdotool xclip x11-apps imagemagick fonts-dejavu-core \
            libxml2-dev libxml2-utils graphviz
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS := $(shell nproc 2>/dev/null || echo 2)

RELEASE := build/release
TESTBUILD := build/test
FUZZBUILD := build/fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGET ?=
FUZZ_PACKAGES := cmake make clang libclang-rt-dev iverilog
BENCH_PACKAGES := coreutils

# $(call install_missing,packages): the shell text that installs those of
# the packages that are not installed yet, saying which.
install_missing = missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

SEEDS ?= 1000
SIM_SEEDS ?= 200
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test install uninstall check-seeds check-sim bench bench-hls bench-scale fuzz clean

all: build

deps:
	@$(call install_missing,$(PACKAGES))

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DDRUV_TESTS=OFF >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	@scripts/run-example.sh $(RELEASE)

test: deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DDRUV_SANITIZE=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

uninstall:
	scripts/uninstall.sh $(RELEASE)/install_manifest.txt "$(DESTDIR)"

check-seeds: build
	scripts/check-seeds.sh 1 $(SEEDS) $(RELEASE)

check-sim: build
	scripts/check-sim.sh 1 $(SIM_SEEDS) 20 $(RELEASE)

bench: bench-hls bench-scale

bench-hls: build
	bench/hls.sh $(RELEASE)

bench-scale: build
	@$(call install_missing,$(BENCH_PACKAGES))
	bench/run.sh $(RELEASE)

fuzz:
	@$(call install_missing,$(FUZZ_PACKAGES))
	cmake -S fuzz -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS) --target druv_fuzz check_fuzz sim_fuzz export_fuzz viewer_fuzz ivl_fuzz ivl_source
	nice -n 19 fuzz/run-fuzz.sh $(FUZZBUILD) $(FUZZ_SECONDS) $(FUZZ_TARGET)

clean:
	rm -rf build
