# The two commands a fresh machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PROGRAM_DIR := build/release/bin

.PHONY: deps build run install package test format-check format bench fuzz soak clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	@if [ -x $(PROGRAM_DIR)/brassvolt ]; then \
	  cd $(PROGRAM_DIR) && ./brassvolt $(ARGS); \
	else \
	  echo "The game is not built yet; the tools in $(PROGRAM_DIR):"; ls $(PROGRAM_DIR); \
	fi

# The release programs and their data under PREFIX (bin/, share/brassvolt/, the desktop's
# files); PREFIX=$$HOME/.local needs no root. DESTDIR stages the tree for a packager.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# The layout check first, as it takes seconds; then the release build with clang, which shows
# a warning only clang gives before the long sanitizer build and tests; the tests run on GCC.
test: deps
	@scripts/check-format
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Names the tracked C++ files that do not match .clang-format; `make format` formats them all.
format-check: deps
	@scripts/check-format

format: deps
	@scripts/check-format --fix

bench: build
	cmake --build --preset release -j $(JOBS) --target benchmarks
	@status=0; for b in build/release/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || status=1; fi; \
	done; exit $$status

# Each fuzz target runs for FUZZ_SECONDS (default 60) on a copy of its seed corpus; whatever
# it finds is kept in build/fuzz/findings/<target>/.
FUZZ_SECONDS ?= 60
fuzz: deps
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
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	SOAK_SECONDS=$(SOAK_SECONDS) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	build/asan/soak/brassvolt_soak

clean:
	rm -rf build
