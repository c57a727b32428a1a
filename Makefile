# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
# The two commands of the README. Everything else is CMake and CTest.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake --log-level=WARNING -S .

# `make run` configures the build folder for the program alone; `make build` and `make test` switch the tests
# and the Designer plugin on in the same folder, so the program's objects are compiled only once.
RUN_OPTIONS = -DBUILD_TESTING=OFF -DTINTORA_DESIGNER=OFF
ALL_OPTIONS = -DBUILD_TESTING=ON -DTINTORA_DESIGNER=ON
# A compiler warning fails the build of `make build` and `make test` (the plain and the sanitizer build, so CI
# too); `make test WERROR=OFF` when a newer compiler than Debian 12's warns about something new.
WERROR ?= ON
STRICT = CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$(WERROR)
# True when the cache of build folder $(1) has every one of the options $(2), as "NAME:BOOL=VALUE" lines.
has_options = [ "$$(grep -cxs $(foreach o,$(2),-e '$(o)') $(1)/CMakeCache.txt)" = $(words $(2)) ]

.PHONY: all deps deps-run build build-asan run test test-plain test-asan lint clean

all: build

deps-run:
	@scripts/install-deps.sh run

deps:
	@scripts/install-deps.sh run test

CONFIGURE_ALL = $(call has_options,$(BUILD_DIR),BUILD_TESTING:BOOL=ON TINTORA_DESIGNER:BOOL=ON $(STRICT)) || \
	$(CONFIGURE) -B $(BUILD_DIR) $(CMAKE_FLAGS) $(ALL_OPTIONS) -D$(STRICT)

build: deps
	@$(CONFIGURE_ALL)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	@$(call has_options,$(ASAN_DIR),TINTORA_SANITIZE:BOOL=ON $(STRICT)) || \
		$(CONFIGURE) -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DTINTORA_SANITIZE=ON -D$(STRICT)
	@cmake --build $(ASAN_DIR) -j $(JOBS)

run: deps-run
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || $(CONFIGURE) -B $(BUILD_DIR) $(CMAKE_FLAGS) $(RUN_OPTIONS)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tintora
	@scripts/run.sh $(BUILD_DIR)/app/tintora

test-plain: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test: test-plain test-asan

# Tintora measured beside a bare Qt program (bench/RESULTS.md); not part of `make test`.
.PHONY: bench
bench:
	@scripts/install-deps.sh run bench
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || $(CONFIGURE) -B $(BUILD_DIR) $(CMAKE_FLAGS) $(RUN_OPTIONS)
	@$(call has_options,$(BUILD_DIR),TINTORA_BENCH:BOOL=ON) || $(CONFIGURE) -B $(BUILD_DIR) -DTINTORA_BENCH=ON
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tintora bench_reference bench_firstmap bench_slider bench_palette
	bench/run.sh $(BUILD_DIR)

# libFuzzer needs clang: a third build, every library instrumented. Each fuzz target runs FUZZ_SECONDS, then
# the monkey's long stream runs in the sanitizer build (fuzz/RESULTS.md); not part of `make test`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: build-asan
	@scripts/install-deps.sh fuzz
	@[ -f $(FUZZ_DIR)/CMakeCache.txt ] || $(CONFIGURE) -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_COMPILER=clang++ -DTINTORA_SANITIZE=ON -DTINTORA_FUZZ=ON
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_numericedit fuzz_hexedit fuzz_memo
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh $(FUZZ_DIR) $(ASAN_DIR)

# clazy (levels 0 and 1) and clang-tidy (.clang-tidy) over the production code; fails on any finding.
lint: build
	@scripts/install-deps.sh lint
	scripts/lint.sh $(BUILD_DIR)

# The Debian packages, built from the working tree into DEB_DIR and judged by lintian. `make deb-check` then
# installs them on this machine, uses them and purges them again: a whole second build and a change to the
# system, so it is not part of `make test`.
DEB_DIR ?= build-deb
.PHONY: deb deb-check
deb:
	@scripts/install-deps.sh deb
	@scripts/build-deb.sh $(DEB_DIR)

deb-check: deb deps
	@$(CONFIGURE_ALL)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target designerprobe
	tests/e2e/deb_e2e.py --packages $(DEB_DIR) --probe-path $(BUILD_DIR)/tests/e2e/probe

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(DEB_DIR)
