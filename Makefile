# The README's commands. Each one installs what is missing, configures and builds first.
BUILD       ?= build
SAN_BUILD   ?= build-sanitize
FUZZ_BUILD  ?= build-fuzz
FUZZ_CXX    ?= clang++-14
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
GENERATOR   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test sanitize run bench fuzz format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTETHRA_WERROR=ON $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@if command -v $(FUZZ_CXX) >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30; \
	else \
	    echo "make test: $(FUZZ_CXX) is not installed, so the case-file fuzzer does not run"; \
	fi

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTETHRA_SANITIZE=ON \
	    -DTETHRA_WERROR=ON -DTETHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/cli/tethra-cli report

bench: build
	@$(BUILD)/bench/tethra_bench $(BENCH_ARGS)

# The case-file reader under libFuzzer for FUZZ_SECONDS, seeded from fuzz/corpus/; what it
# finds goes into $(FUZZ_BUILD)/corpus, a crashing input into $(FUZZ_BUILD)/.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTETHRA_FUZZ=ON -DTETHRA_WERROR=ON \
	    -DTETHRA_BUILD_TESTS=OFF -DTETHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target case_file_fuzz
	@mkdir -p $(FUZZ_BUILD)/corpus
	@$(FUZZ_BUILD)/fuzz/case_file_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus fuzz/corpus

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
