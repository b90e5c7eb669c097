# The README's commands. Every target installs what is missing first.
JOBS := $(shell nproc)
CMAKE_FLAGS ?=
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: deps build run test test-asan test-windows test-win32 bench fuzz demo clean

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS)

run: build
	./build/Quandrel/Quandrel

test: build
	bash scripts/run-tests build

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKVT_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		bash scripts/run-tests build-asan

# Nivrel as Windows DLLs, cross-built with mingw-w64 for 64 and 32 bits; both DLLs'
# export and import tables checked; the 64-bit test hosts run under wine64, one
# wine process per test case, against a fresh prefix and a persistent wineserver.
WINE64 := /usr/lib/wine/wine64
WINE_ENV = WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" DISPLAY=
test-windows: deps
	cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=$(WINE64) $(CMAKE_FLAGS)
	cmake --build build-win64 -j$(JOBS)
	cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine $(CMAKE_FLAGS)
	cmake --build build-win32 -j$(JOBS)
	bash scripts/check-dll-tables x86_64-w64-mingw32-objdump build-win64/Nivrel/Nivrel.dll
	bash scripts/check-dll-tables i686-w64-mingw32-objdump build-win32/Nivrel/Nivrel.dll
	bash scripts/run-wine-tests build-win64 $(WINE64)

# test-windows, then the 32-bit test hosts under wine32 (i386).
test-win32: test-windows
	bash scripts/run-wine-tests build-win32 wine

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-bench -j$(JOBS)
	@set -e; for b in build-bench/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

# Starts Quandrel in demo mode on the desktop (it needs a display).
demo: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		echo "make demo: no display (DISPLAY is not set); start it from a desktop session"; exit 1; fi
	build/Quandrel/Quandrel -d

# The libFuzzer targets of fuzz/, built with clang in their own folder, all run at
# once for FUZZ_SECONDS each; fails on any finding.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVT_FUZZ=ON \
		-DKVT_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j$(JOBS) --target kvt_fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz build-fuzz

clean:
	rm -rf build build-asan build-bench build-fuzz build-win64 build-win32
