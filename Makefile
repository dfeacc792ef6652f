# The README's commands. Each one installs what is missing, configures and builds first.
BUILD       ?= build
SAN_BUILD   ?= build-sanitize
TSAN_BUILD  ?= build-tsan
FUZZ_BUILD  ?= build-fuzz
WASM_BUILD  ?= build-wasm
FUZZ_CXX    ?= clang++-14
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
GENERATOR   := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test package sanitize tsan run bench fuzz format clean wasm web \
    run-web web-test

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTETHRA_WERROR=ON $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test
	@if command -v $(FUZZ_CXX) >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30 FUZZ_LOG=$(FUZZ_BUILD)/fuzz.log; \
	else \
	    echo "make test: $(FUZZ_CXX) is not installed, so the fuzzers do not run"; \
	fi

# The Debian package of the build: $(BUILD)/tethra_<version>_<arch>.deb, installing under /usr.
package: build
	@cd $(BUILD) && cpack -G DEB

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTETHRA_SANITIZE=ON \
	    -DTETHRA_WERROR=ON -DTETHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The tests that compute cases on several threads (many documents, sweeps, a sweep's chart),
# under ThreadSanitizer.
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTETHRA_TSAN=ON \
	    -DTETHRA_WERROR=ON -DTETHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target document_tests analysis_tests chart_data_tests
	@TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) \
	    -R 'ManyCases|Sweep\.|SweepCharts\.'

# The desktop program on the default case; without a display, the same report in the terminal.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	    $(BUILD)/shell/tethra; \
	else \
	    echo "make run: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so here is the report in the terminal; tethra needs a desktop session" >&2; \
	    $(BUILD)/cli/tethra-cli report; \
	fi

# The build's messages go to standard error, so that standard output is the benchmarks' alone
# (JSON or CSV with BENCH_ARGS=--benchmark_format=json or csv; the page's figures then go to
# standard error too).
bench:
	@$(MAKE) --no-print-directory build web >&2
	@$(BUILD)/bench/tethra_bench $(BENCH_ARGS)
	@BENCH_ARGS="$(BENCH_ARGS)" node web/bench/page-bench.mjs

# The case-file reader under libFuzzer for FUZZ_SECONDS, seeded from fuzz/corpus/, then the
# reader of a user's file of event classes for FUZZ_CLASSES_SECONDS, seeded from
# fuzz/classes-corpus/; what they find goes into $(FUZZ_BUILD)/corpus and
# $(FUZZ_BUILD)/classes-corpus, a crashing input into $(FUZZ_BUILD)/. With FUZZ_LOG set, a
# fuzzer's progress goes to that file and only its summary (or, when it fails, the whole log)
# is shown.
FUZZ_CLASSES_SECONDS ?= 10

# $(call run_fuzzer,TARGET,SECONDS,CORPUS,SEEDS,WHAT)
ifeq ($(FUZZ_LOG),)
define run_fuzzer
	@$(FUZZ_BUILD)/fuzz/$(1) -max_total_time=$(2) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/$(3) $(4)
endef
else
define run_fuzzer
	@echo "fuzzing $(5) for $(2) s (progress in $(FUZZ_LOG))"
	@$(FUZZ_BUILD)/fuzz/$(1) -max_total_time=$(2) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/$(3) $(4) \
	    > $(FUZZ_LOG) 2>&1 || { cat $(FUZZ_LOG); exit 1; }
	@grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' $(FUZZ_LOG)
endef
endif

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTETHRA_FUZZ=ON -DTETHRA_WERROR=ON \
	    -DTETHRA_BUILD_TESTS=OFF -DTETHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target case_file_fuzz classes_fuzz
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/classes-corpus
	$(call run_fuzzer,case_file_fuzz,$(FUZZ_SECONDS),corpus,fuzz/corpus,the case-file reader)
	$(call run_fuzzer,classes_fuzz,$(FUZZ_CLASSES_SECONDS),classes-corpus,fuzz/classes-corpus,the reader of files of classes)

# The core compiled to WebAssembly for the page (clang-14 for wasm32-wasi), in a build of its own.
wasm: deps
	@cmake -S . -B $(WASM_BUILD) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=web/cmake/wasm32-wasi.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DTETHRA_WERROR=ON $(CMAKE_FLAGS)
	@cmake --build $(WASM_BUILD) -j $(JOBS)

# The npm packages exactly as package-lock.json names them, again whenever it changes.
web/node_modules/.package-lock.json: web/package-lock.json
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# The page, a static site in web/dist/ that any folder of any static host can serve.
web: wasm web/node_modules/.package-lock.json
	@cd web && TETHRA_WASM=$(abspath $(WASM_BUILD))/web/tethra.wasm npm run --silent build

# Serves web/dist/ on 127.0.0.1 (PORT, or the first free port from 8080) until interrupted.
run-web: web
	@node web/scripts/serve.mjs web/dist

# The core's WebAssembly build against the native one under Node, then the page in headless
# Chromium against tethra-cli.
web-test: build web
	@cd web && TETHRA_CLI=$(abspath $(BUILD))/cli/tethra-cli \
	    TETHRA_WASM=$(abspath $(WASM_BUILD))/web/tethra.wasm node --test --test-reporter=tap \
	    tests/core.test.mjs tests/page.test.mjs

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WASM_BUILD) web/dist
