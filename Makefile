# Two commands on a fresh machine: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play duel test bench build configure install windows clean

play: build
	./$(BUILD)/thalorian

duel: build
	./$(BUILD)/thalorian_duel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Measures loading, saving, a fight, an adventure, and what a pause costs.
BENCH_FLAGS ?=
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target thalorian_bench
	./$(BUILD)/tests/thalorian_bench $(BENCH_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Installs both games and their manual pages under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Cross-builds both games for Windows with mingw-w64.
windows:
	@test -f build-windows/CMakeCache.txt || cmake -S . -B build-windows \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.toolchain.cmake -DTHALORIAN_TESTS=OFF
	cmake --build build-windows -j $(JOBS)

clean:
	rm -rf $(BUILD) build-windows
