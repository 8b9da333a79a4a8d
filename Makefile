# Entry points for people and CI; CMake presets do the real work.
SHELL := /bin/bash

# What building and testing need on Debian 12.
PACKAGES := g++ cmake ninja-build make qt6-base-dev libgtest-dev libgmock-dev \
            qt6-translations-l10n qt6ct fonts-dejavu-core locales valgrind
LOCALES  := ru_RU.UTF-8 en_US.UTF-8 de_DE.UTF-8

.PHONY: deps build run test test-model test-x86-64-v3 test-asan fuzz bench screenshots clean

deps:
	@scripts/ensure-packages $(PACKAGES)
	@scripts/ensure-locales $(LOCALES)

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	@scripts/run-kvamel build/release/app/kvamel

test: deps
	cmake --workflow --preset test

# The calculation library and the window model alone, with Qt hidden from CMake.
test-model: deps
	cmake --workflow --preset test-model

test-x86-64-v3: deps
	cmake --workflow --preset test-x86-64-v3

test-asan: deps
	cmake --workflow --preset test-asan

# Seconds each fuzzer runs; `make fuzz FUZZ_SECONDS=600` for a longer hunt.
FUZZ_SECONDS ?= 60
fuzz:
	fuzz/run $(FUZZ_SECONDS)

bench: build
	bench/run

screenshots: build
	QT_QPA_PLATFORM=offscreen build/release/tools/kvamel-screenshots docs

clean:
	rm -rf build
