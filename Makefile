# Two commands on a fresh machine: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory
# Installs the Debian packages a target needs, or says how (tests/debian_packages).
PACKAGES = sh tests/install_packages.sh
# A Windows cross build for the test run to play under wine (windows-test sets it).
WINDOWS_BUILD ?=

.PHONY: play duel check test bench configure install package windows windows-test web web-play dist clean

# What play and duel start the game under: nothing, or a tool such as
# RUN=valgrind; RUN='test -x' only builds the game and checks it is there.
RUN ?=

# The games' targets build whatever BUILD was configured with: tools that
# only the tests need never stop them.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target thalorian
	$(RUN) $(BUILD)/thalorian

duel: configure
	cmake --build $(BUILD) -j $(JOBS) --target thalorian_duel
	$(RUN) $(BUILD)/thalorian_duel

# The quick loop while working: the unit and transcript tests alone, in a
# build folder of their own, with nothing to install but GoogleTest.
CHECK_BUILD ?= build-check
check:
	@$(PACKAGES) check
	cmake -S . -B $(CHECK_BUILD) -DTHALORIAN_TESTS=ON -DTHALORIAN_QUICK_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(CHECK_BUILD) -j $(JOBS) --target thalorian_tests
	cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# Configures with the tests, builds everything and runs every suite; the
# browser edition's site and the release files are made first, for the
# browser tests and the release's own.
test:
	@$(PACKAGES) test $(if $(WINDOWS_BUILD),windows-test)
	$(MAKE) web
	$(MAKE) dist
	cmake -S . -B $(BUILD) -DTHALORIAN_TESTS=ON -DTHALORIAN_WINDOWS_BUILD=$(WINDOWS_BUILD) \
		-DTHALORIAN_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site -DTHALORIAN_DIST=$(DIST_PATH) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# Measures loading, saving, a fight, an adventure, and what a pause costs.
BENCH_FLAGS ?=
bench:
	@$(PACKAGES) test bench
	cmake -S . -B $(BUILD) -DTHALORIAN_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target thalorian_bench
	./$(BUILD)/tests/thalorian_bench $(BENCH_FLAGS)

# configured(FOLDER): the last configure of FOLDER wrote its build system.
# One that failed or was interrupted left none, or one older than its
# settings; configuring again then keeps it from blocking the next make.
configured = [ -f $(1)/Makefile ] && [ ! $(1)/CMakeCache.txt -nt $(1)/Makefile ]

# The games' build system, without the tests unless they are already there.
configure:
	@$(call configured,$(BUILD)) || cmake -S . -B $(BUILD) -DTHALORIAN_TESTS=OFF $(CMAKE_FLAGS)

# Installs both games and their manual pages under PREFIX (games/, share/man/man6/).
PREFIX ?= /usr/local
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target thalorian_installed thalorian_duel_installed
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of both games, in $(BUILD)/.
package: configure
	@$(PACKAGES) package
	cmake --build $(BUILD) -j $(JOBS) --target thalorian_installed thalorian_duel_installed
	cd $(BUILD) && cpack -G DEB

# Cross-builds both games for Windows with mingw-w64.
windows:
	@$(PACKAGES) windows
	@$(call configured,build-windows) || cmake -S . -B build-windows \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.toolchain.cmake -DTHALORIAN_TESTS=OFF
	cmake --build build-windows -j $(JOBS)

# Plays both Windows games under wine, beside the games of this build.
windows-test: windows
	$(MAKE) test WINDOWS_BUILD=$(CURDIR)/build-windows CTEST_FLAGS='-R ^Windows\.'

# The browser edition (cmake/web.cmake): both games in WebAssembly with the
# page and its terminal, in $(WEB_BUILD)/site/, ready for any static host.
# Emscripten's JavaScript optimizer finds Debian's acorn through NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web: web/node_modules/.package-lock.json
	@$(PACKAGES) web
	@$(call configured,$(WEB_BUILD)) || $(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) \
		-DCMAKE_BUILD_TYPE=MinSizeRel -DTHALORIAN_TESTS=OFF
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target web_site

# The page's terminal and the browser tests' driver, as package-lock.json pins them.
web/node_modules/.package-lock.json: web/package-lock.json
	@$(PACKAGES) web
	cd web && npm ci --no-audit --no-fund --loglevel=error

# Serves the site on 127.0.0.1 and says where to open it.
web-play: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The release files of the version in CMakeLists.txt, in $(DIST)/
# (cmake/dist.cmake): both Windows games in a zip, the browser edition's
# site in a zip, the Debian package, the source, and SHA256SUMS. The
# package is built in a folder of its own, whatever BUILD and CMAKE_FLAGS
# the make that asks for it was given.
DIST ?= dist
DIST_BUILD ?= build-dist
DIST_PATH = $(abspath $(DIST))
dist: windows web
	@$(PACKAGES) dist
	$(MAKE) package BUILD=$(DIST_BUILD) CMAKE_FLAGS=
	cmake -DSOURCE=$(CURDIR) -DDIST=$(DIST_PATH) -DPACKAGE_BUILD=$(abspath $(DIST_BUILD)) \
		-DWINDOWS_BUILD=$(CURDIR)/build-windows -DWEB_SITE=$(abspath $(WEB_BUILD))/site -P cmake/dist.cmake

clean:
	rm -rf $(BUILD) build-windows $(WEB_BUILD) $(DIST_BUILD) dist
