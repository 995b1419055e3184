# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test headless
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVEN_TESTS=ON -DQUIVEN_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quiven

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@bash scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)

# make fuzz       builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_SECONDS (60)
# make check-asan the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)
.PHONY: fuzz check-asan
fuzz: setup
	@bash scripts/fuzz-setup.sh
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-60} bash scripts/fuzz.sh

check-asan: setup
	@bash scripts/check-asan.sh
