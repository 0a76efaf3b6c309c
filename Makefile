# Thin wrapper around CMake. The targets that build or test install the Debian (and npm)
# packages they need and are missing first (scripts/install-deps says which).
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
PORT       ?= 8080
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)
# A test that hangs fails after this many seconds instead of holding up the run.
TEST_TIMEOUT ?= 600
WERROR     ?= OFF
GENERATOR  := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)
CMAKE_ARGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=$(WERROR)
# Configures build folder $(1) every time (quick once done), so that a configuration that failed
# or a changed WERROR is taken up; the generator is chosen only for a new folder.
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,$(GENERATOR)) $(CMAKE_ARGS)
# The browser build: Debian's emscripten, whose tools need Debian's node modules, and node
# to run the tools the build makes.
WEB_ENV    := NODE_PATH=/usr/share/nodejs
WEB_ARGS   := -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
              -DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node 2>/dev/null) \
              -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps build run test test-plain test-asan test-web lint-web web web-build serve install \
        package bench fuzz clean

all: build

# The packages for every task (see scripts/install-deps).
deps:
	@scripts/install-deps run test web web-test package fuzz bench

build:
	$(call configure,$(BUILD)) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)

# The menu in $(PLAY), a folder of one's own that starts with a copy of the sample show and
# its screens; made once (whole or not at all), and never overwritten, so saves there stay.
PLAY ?= $(BUILD)/play
run:
	@scripts/install-deps run
	$(MAKE) --no-print-directory build
	@[ -d $(PLAY) ] || { rm -rf $(PLAY).new && cp -r $(BUILD)/share/quarvel/samples $(PLAY).new && \
	  mv $(PLAY).new $(PLAY) && echo "Made $(PLAY) with the sample show: saves go there."; }
	cd $(PLAY) && $(abspath $(BUILD))/bin/HUBSTART

# Each part first installs what it needs; the packages come before a build (in a new make,
# which then finds ninja), even under -j.
test:
	@scripts/install-deps run test web web-test
	$(MAKE) lint-web
	$(MAKE) test-plain
	$(MAKE) test-web
	$(MAKE) test-asan

test-plain:
	@scripts/install-deps test
	$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

# The page in headless Chromium, from the tests' own server (tests/web), its module built to
# stop at once where a pause would not resume (web/CMakeLists.txt).
test-web:
	@scripts/install-deps web-test
	$(MAKE) --no-print-directory web-build WEB_CHECK_PAUSES=ON
	QUARVEL_WEB_BUILD=$(abspath $(WEB_BUILD)) QUARVEL_WEB_DATA=$(abspath $(BUILD))/share/quarvel \
	  node --test --test-timeout=120000 tests/web/*.test.mjs

# The page's JavaScript and its tests, by the linter and the formatter that harness/web pins.
WEB_SOURCES := web console/web tests/web harness/web
WEB_TOOLS   := harness/web/node_modules/.bin
lint-web:
	@scripts/install-deps web-test
	$(WEB_TOOLS)/eslint --config harness/web/eslint.config.mjs $(WEB_SOURCES)
	$(WEB_TOOLS)/prettier --check $(WEB_SOURCES)

# The static site in $(WEB_BUILD)/site: index.html, the module and its data.
web:
	@scripts/install-deps web
	$(MAKE) --no-print-directory web-build

# The page carries the data that the native build makes.
WEB_CHECK_PAUSES ?= OFF
web-build: build
	$(WEB_ENV) $(call configure,$(WEB_BUILD)) $(WEB_ARGS) -DQUARVEL_WEB_CHECK_PAUSES=$(WEB_CHECK_PAUSES) \
	  -DQUARVEL_WEB_DATA=$(abspath $(BUILD))/share/quarvel \
	  -DQUARVEL_WEB_SAMPLES=$(abspath $(BUILD))/viewreel/windows/samples
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node scripts/serve-site.mjs $(WEB_BUILD)/site $(PORT)

test-asan:
	@scripts/install-deps test
	$(call configure,$(ASAN_BUILD)) -DQUARVEL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# build/quarvel_<version>_<arch>.deb, laid out as Debian keeps games.
package:
	@scripts/install-deps package
	$(MAKE) --no-print-directory build
	cmake --build $(BUILD) --target deb

# The benchmarks also measure the DOS emulator of Debian's dosbox package beside the suite.
# Both tables are printed whichever misses a goal; then bench fails if either did.
bench:
	@scripts/install-deps bench
	$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory web-build >/dev/null
	@status=0; $(BUILD)/bench/run-bench || status=1; \
	 echo "Browser build:"; node bench/web_bench.mjs $(WEB_BUILD)/site $${BENCH_RUNS:-5} || status=1; \
	 exit $$status

# libFuzzer needs clang; each target runs FUZZ_SECONDS from its seed corpus.
fuzz:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ $(call configure,$(FUZZ_BUILD)) -DQUARVEL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
