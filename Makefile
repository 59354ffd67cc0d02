# The two commands a fresh machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PROGRAM_DIR := build/release/bin

.PHONY: deps build run test bench clean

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

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/release/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
