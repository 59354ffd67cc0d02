# The two commands a fresh machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PROGRAM_DIR := build/release/bin

.PHONY: deps build run install package test format-check format bench fuzz soak clean

# Each target installs only the Debian packages its own work needs; `make deps` all of them.
deps:
	@scripts/install-deps

# Two builds of one commit give the same demo archives and manual pages: their times are the
# commit's (the reproducible-builds convention), unless SOURCE_DATE_EPOCH is set already.
ifndef SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct 2>/dev/null)
endif
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

build:
	@scripts/install-deps --for build
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	@scripts/install-deps --for run
	@if [ -x $(PROGRAM_DIR)/brassvolt ]; then \
	  cd $(PROGRAM_DIR) && ./brassvolt $(ARGS); \
	else \
	  echo "The game is not built yet; the tools in $(PROGRAM_DIR):"; ls $(PROGRAM_DIR); \
	fi

# The release programs and their data under PREFIX (bin/, share/brassvolt/, the desktop's
# files); PREFIX=$$HOME/.local needs no root. DESTDIR stages the tree for a packager.
PREFIX ?= /usr/local
install: build
	@scripts/install-deps --for run
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# The Debian package brassvolt_<version>_<arch>.deb of the release build, here in the
# checkout, checked by lintian (errors fail; warnings are shown).
package: build
	@scripts/install-deps --for package
	cd build/release && cpack -G DEB
	cp build/release/brassvolt_*.deb .
	lintian --fail-on error brassvolt_*.deb

# The layout check first, as it takes seconds; then the release build with clang, which shows
# a warning only clang gives before the long sanitizer build and tests; the tests run on GCC.
# A test that fails is run once more before it fails the build. The leak checker's tracer used
# to crash now and then as a game ended ("Tracer caught signal 11"), on a GL worker thread's
# dynamic TLS; the tests' sanitizer options now keep it off that (cmake/BrassvoltTesting.cmake),
# and the second run stays as a guard. A fault of the code fails both runs.
test:
	@scripts/install-deps --for test
	@scripts/check-format
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) --repeat until-pass:2

# Names the tracked C++ files that do not match .clang-format; `make format` formats them all.
format-check:
	@scripts/install-deps --for test
	@scripts/check-format

format:
	@scripts/install-deps --for test
	@scripts/check-format --fix

# The release build with its benchmarks configured in (`make build` leaves them out).
bench:
	@scripts/install-deps --for bench
	cmake --preset release -DBRASSVOLT_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@status=0; for b in build/release/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || status=1; fi; \
	done; exit $$status

# Each fuzz target runs for FUZZ_SECONDS (default 60) on a copy of its seed corpus; whatever
# it finds is kept in build/fuzz/findings/<target>/.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps --for fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@set -e; for t in build/fuzz/fuzz/*; do \
	  name=$$(basename $$t); \
	  mkdir -p build/fuzz/corpus-run/$$name build/fuzz/findings/$$name; \
	  cp -n build/fuzz/fuzz-corpus/$$name/* build/fuzz/corpus-run/$$name/ 2>/dev/null || true; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	      -artifact_prefix=build/fuzz/findings/$$name/ build/fuzz/corpus-run/$$name; \
	done

# The real game under Xvfb for SOAK_SECONDS (default 600) of random keys, then the quit
# through the menu; the figures and any sanitizer report land in build/asan/soak/.
SOAK_SECONDS ?= 600
soak:
	@scripts/install-deps --for test
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	SOAK_SECONDS=$(SOAK_SECONDS) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	build/asan/soak/brassvolt_soak

clean:
	rm -rf build
