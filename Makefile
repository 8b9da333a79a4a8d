# Entry points for people and CI; CMake presets do the real work.
SHELL := /bin/bash

# What building and testing need on Debian 12.
# The screen reader's test listens through AT-SPI in a D-Bus session of its own.
PACKAGES := g++ cmake ninja-build make qt6-base-dev libgtest-dev libgmock-dev \
            qt6-translations-l10n qt6ct fonts-dejavu-core locales valgrind \
            libfmt-dev xvfb x11-utils \
            dbus-daemon at-spi2-core python3-pyatspi
LOCALES  := ru_RU.UTF-8 en_US.UTF-8 de_DE.UTF-8
# What the page and its tests need: emscripten with GoogleTest's sources, the
# charconv library's headers, a native compiler for the cross-check, terser
# to make the scripts small, brotli for the precompressed files, and a
# browser with its driver.
WEB_PACKAGES := emscripten googletest libfmt-dev g++ cmake ninja-build make terser brotli \
                python3 chromium chromium-driver python3-selenium fonts-dejavu-core
# npm fetches the accessibility checker that the page's tests inject (pinned
# in frontends/web/tests); Debian's package, unless a node that brings its own
# npm is installed, which Debian's would conflict with.
NPM_PACKAGES := npm
# Where `make serve-web` listens; loopback only.
WEB_PORT ?= 8611

# The Windows program: cross-built with mingw-w64 for x64 and x86, tested
# under wine on Xvfb (wine32 from Debian's i386 packages for x86).
# The X libraries are ones wine loads at run time (text anti-aliasing, input,
# screens); apt would bring them only as recommendations.
WINDOWS_PACKAGES := cmake ninja-build make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest \
                    wine wine64 wine32:i386 python3 fonts-wine libfontconfig1 libxrender1 libxrandr2 libxi6 \
                    libxcursor1 libxfixes3 libxcomposite1 libxinerama1 \
                    xvfb xdotool x11-apps netpbm nsis zip unzip msitools wixl

# Formatting and script checks: one clang-format on every machine, the
# version Debian 12 and 13 both have.
LINT_PACKAGES := clang-format-19 shellcheck git
CLANG_FORMAT  := clang-format-19

.PHONY: format lint deps build run launch deb test test-linux test-model test-x86-64-v3 test-asan fuzz bench bench-build screenshots clean \
        windows-deps windows test-windows web-deps web serve-web test-web bench-web lighthouse-web web-screenshots

# Every C++ file in the one style of .clang-format, and the page's scripts
# and style sheet in prettier's (pinned with eslint in frontends/web/lint).
format:
	@scripts/ensure-packages $(LINT_PACKAGES)
	@command -v npm >/dev/null || scripts/ensure-packages $(NPM_PACKAGES)
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i
	npm ci --prefix frontends/web/lint --no-audit --no-fund
	node frontends/web/lint/check.mjs --write

# Fails on unformatted C++, on shellcheck warnings in the scripts, and on the
# page's scripts and style sheet out of their format or failing eslint.
lint:
	@scripts/ensure-packages $(LINT_PACKAGES)
	@command -v npm >/dev/null || scripts/ensure-packages $(NPM_PACKAGES)
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run -Werror
	scripts/shell-scripts | xargs -d '\n' shellcheck --severity=warning
	npm ci --prefix frontends/web/lint --no-audit --no-fund
	node frontends/web/lint/check.mjs

deps:
	@scripts/ensure-packages $(PACKAGES)
	@scripts/ensure-locales $(LOCALES)

build: deps
	cmake --preset release
	cmake --build --preset release

# Where `make run` finds the program; its test points this at its own build.
RELEASE_DIR ?= build/release

run: build
	@$(MAKE) --no-print-directory launch

launch:
	@scripts/run-kvamel $(RELEASE_DIR)/app/qt/kvamel

# Every test: the Linux program's, the Windows program's under wine, the page's in Chromium.
test: test-linux test-windows test-web

test-linux: deps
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

bench: build bench-build
	bench/run

# The benchmarks built, not run: CI keeps them building with the code they measure.
bench-build: deps
	@scripts/ensure-packages libbenchmark-dev
	cmake --preset bench
	cmake --build --preset bench

# The .deb in build/release/, with the dependencies dpkg-shlibdeps finds
# (without dpkg-dev cpack would build one that depends on nothing).
deb: build
	@scripts/ensure-packages file dpkg-dev
	cd build/release && cpack -G DEB
	@deb=$$(ls -t build/release/kvamel_*.deb | head -n 1); depends=$$(dpkg-deb -f "$$deb" Depends); \
	    [ -n "$$depends" ] || { echo "make deb: $$deb depends on nothing" >&2; exit 1; }; \
	    echo "$$deb: Depends: $$depends"

screenshots: build
	QT_QPA_PLATFORM=offscreen build/release/tools/kvamel-screenshots docs

windows-deps:
	@scripts/ensure-packages $(WINDOWS_PACKAGES)

# Both architectures, each with its zip, installer and MSI in build/windows*/dist/.
windows: windows-deps
	cmake --preset windows
	cmake --build --preset windows
	cmake --preset windows-x86
	cmake --build --preset windows-x86

test-windows: windows
	frontends/win32/wine-prefix
	frontends/win32/with-display ctest --preset windows
	KVAMEL_WINE_ARCH=win32 frontends/win32/wine-prefix
	KVAMEL_WINE_ARCH=win32 frontends/win32/with-display ctest --preset windows-x86
web-deps:
	@scripts/ensure-packages $(WEB_PACKAGES)

# The page in build/web/page/, with the test programs beside it.
web: web-deps
	cmake --preset web
	cmake --build --preset web

serve-web: web
	@echo "Квамель: http://127.0.0.1:$(WEB_PORT)/"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web/page

# The native half of the cross-check first, then everything under ctest.
test-web: web-deps
	@command -v npm >/dev/null || scripts/ensure-packages $(NPM_PACKAGES)
	npm ci --prefix frontends/web/tests --no-audit --no-fund
	cmake --preset web-native
	cmake --build --preset web-native
	cmake --preset web
	cmake --build --preset web
	ctest --preset web

# Size, start-up and click times of the page, into docs/performance.md.
bench-web: web
	bench/web/run --write

# Lighthouse's performance score of the page, mobile and desktop (npm fetches
# Lighthouse into build/lighthouse/ the first time).
lighthouse-web: web
	@command -v npm >/dev/null || scripts/ensure-packages $(NPM_PACKAGES)
	bench/web/lighthouse

web-screenshots: web
	frontends/web/screenshots docs

clean:
	rm -rf build
