# make run   — set up, build and run the main job on the demo application folder, then the
#              desktop program on it when there is a display
# make test  — set up, build twice (warnings as errors; ASan+UBSan) and run the whole suite
# make bench — build optimised and run the benchmarks
# make deb   — build the Debian package torv_<version>_amd64.deb in build/ and check it

JOBS ?= 2
BUILD := build
ASAN := build-asan
FUZZ := build-fuzz
BENCH := build-bench
CMAKE_COMMON := -G Ninja -DTORV_WERROR=ON

.PHONY: setup build run test test-normal test-asan fuzz bench deb clean

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/demo $(BUILD)

test: setup test-normal test-asan fuzz

test-normal:
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DTORV_SANITIZE=ON \
	      -DTORV_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ -DTORV_FUZZ=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	      ctest --output-on-failure -j $(JOBS)

fuzz: test-asan
	scripts/fuzz $(ASAN) 60

bench: setup
	cmake -S . -B $(BENCH) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH) -j $(JOBS)
	scripts/bench $(BENCH)

deb: setup
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target torv torv-cli torv_paquete_archivos
	cd $(BUILD) && cpack -G DEB
	scripts/deb-check $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ) $(BENCH)
