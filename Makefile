# SPDX-License-Identifier: GPL-3.0-or-later
# make run    installs what building and running need when missing, builds the program alone and starts it
# make test   installs that and the test tools when missing, builds everything (tests and benchmarks) and
#             runs every test headless
# make bench  installs what building and the benchmarks need when missing, builds and runs the benchmarks
# make install   builds the program, its help.pdf and icons and installs them under PREFIX (/usr/local),
#                staged under DESTDIR when given
# make package   the same files as a Debian package (build/quiven_<version>_<arch>.deb), prefix /usr
BUILD ?= build
JOBS ?= $(shell nproc)
# Warnings are errors in continuous integration (CI set to anything but "false" or "0").
WERROR := $(if $(filter-out false 0,$(CI)),ON,OFF)
PREFIX ?= /usr/local
DESTDIR ?=
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVEN_WERROR=$(WERROR)
# Without the test tools (make run, install, package, bench): the tests are not configured.
CONFIGURE_PROGRAM = $(CONFIGURE) -DQUIVEN_TESTS=OFF

.PHONY: setup setup-test setup-bench run test bench clean install package

# What each target installs: scripts/setup.sh says it.
setup:
	@bash scripts/setup.sh run

setup-test:
	@bash scripts/setup.sh test

setup-bench:
	@bash scripts/setup.sh bench

run: setup
	@$(CONFIGURE_PROGRAM)
	@cmake --build $(BUILD) -j $(JOBS) --target quiven
	./$(BUILD)/quiven

test: setup-test
	@$(CONFIGURE) -DQUIVEN_TESTS=ON -DQUIVEN_BENCH=ON
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

bench: setup-bench
	@$(CONFIGURE_PROGRAM) -DQUIVEN_BENCH=ON
	@cmake --build $(BUILD) -j $(JOBS)
	@bash scripts/bench.sh $(BUILD)

install: setup
	@$(CONFIGURE_PROGRAM)
	@cmake --build $(BUILD) -j $(JOBS) --target quiven quiven-remote quiven-desktop-files quiven-packaging-files
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: setup
	@$(CONFIGURE_PROGRAM)
	@cmake --build $(BUILD) -j $(JOBS) --target quiven quiven-remote quiven-desktop-files quiven-packaging-files
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

# make fuzz       builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_SECONDS (60)
# make check-asan the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)
.PHONY: fuzz check-asan
fuzz: setup-test
	@bash scripts/fuzz_setup.sh
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-60} bash scripts/fuzz.sh

check-asan: setup-test
	@bash scripts/check_asan.sh
