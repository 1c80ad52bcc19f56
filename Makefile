# Thin driver over the CMake presets: set-up, build, run and test.
# What building and running need (make run, make install), and what the tests, the package's
# checks, the Windows build, the Clang builds and the benchmarks add (make test).
RUN_PACKAGES := cmake g++ make pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev \
                libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core nlohmann-json3-dev librsvg2-bin
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang-format locales \
                 desktop-file-utils appstream man-db dpkg-dev file lintian googletest \
                 g++-mingw-w64-x86-64-posix wine wine64 openbox clang libclang-rt-14-dev llvm
# The Windows desktop build's: Qt's source and build tools, the zip and the installer.
WINDOWS_PACKAGES := nsis zip unzip ninja-build xz-utils
PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACKAGES)
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 15
FUZZ_TARGETS := object_reader number_readers shape_options
PACKAGE_BUILD := build/package
# What make install wrote, one list for each DESTDIR and PREFIX, for make uninstall.
INSTALL_LISTS := build/make-install
MANIFEST ?=

.PHONY: all setup setup-test build run test test-windows test-threads fuzz bench package \
        package-build package-check install uninstall screenshots format format-check clean

all: build

# Installs the Debian packages of NEEDED that are missing, without a question, through sudo too.
define install_missing
@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
endef

setup:
	$(call install_missing,$(RUN_PACKAGES))

setup-test:
	$(call install_missing,$(PACKAGES))
	@# A locale with a decimal comma, for the test that no locale changes the decimal point.
	@if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then \
	  echo "Generating the de_DE.UTF-8 locale"; \
	  if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then \
	    $(SUDO) sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen; \
	  else \
	    echo 'de_DE.UTF-8 UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  fi && $(SUDO) locale-gen; \
	fi

build: setup-test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# An optimised build with debug information, apart from the tests' builds.
run: setup
	cmake --preset run
	cmake --build --preset run -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: the desktop program needs one."; \
	  echo "Without a display use the command line: build/run/src/cli/tessaly-cli --help"; \
	else \
	  build/run/src/app/tessaly; \
	fi

test: setup-test format-check
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory test-threads JOBS=$(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) JOBS=$(JOBS)
	$(MAKE) --no-print-directory package-check
	$(MAKE) --no-print-directory test-windows JOBS=$(JOBS)
	$(MAKE) --no-print-directory test-windows-desktop JOBS=$(JOBS)

# Everything built by Clang with warnings as errors and ThreadSanitizer; the tests of the plain
# C++ layers, where every thread of ours runs, under it.
test-threads: setup-test
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# libFuzzer on each reader of outside input for FUZZ_SECONDS, from the inputs in fuzz/corpus and
# those it found before (build/fuzz/corpus). What fails is kept in build/fuzz/findings.
fuzz: setup-test
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$target build/fuzz/findings/$$target; \
	  echo "fuzz_$$target for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=60 \
	    -rss_limit_mb=4096 -artifact_prefix=build/fuzz/findings/$$target/ \
	    build/fuzz/corpus/$$target fuzz/corpus/$$target > build/fuzz/$$target.log 2>&1 || \
	    { tail -n 40 build/fuzz/$$target.log; echo "fuzz_$$target failed: see build/fuzz/findings/$$target"; exit 1; }; \
	done

# The optimised build that the package and make install take: Release, no tests or benchmarks.
package-build: setup-test
	cmake --preset package
	cmake --build --preset package -j $(JOBS)

package: package-build
	$(call install_missing,dpkg-dev file)
	cpack --preset package

# The package's files, fields and dependencies, lintian's verdict on it, and make install and
# make uninstall into a folder of their own.
package-check: setup-test package
	bash tests/install/package_test.sh $(PACKAGE_BUILD) tests/install/installed_files.txt
	bash tests/install/make_install_test.sh tests/install/installed_files.txt

# Installs into $(DESTDIR)$(PREFIX), through sudo where that is not ours to write, and keeps the
# list of what it wrote for make uninstall with the same DESTDIR and PREFIX.
install: package-build
	@bash cmake/make-install.sh install $(PACKAGE_BUILD) $(INSTALL_LISTS) "$(MANIFEST)" \
	  "$(DESTDIR)" "$(PREFIX)" "$(SUDO)"

# Removes what make install with the same DESTDIR and PREFIX wrote, and the folders it created
# once they are empty; names what it could not remove and keeps the list for another try.
uninstall:
	@bash cmake/make-install.sh uninstall $(INSTALL_LISTS) "$(MANIFEST)" \
	  "$(DESTDIR)" "$(PREFIX)" "$(SUDO)"

# The core and tessaly-cli cross-built for Windows (build/windows/tessaly-cli.exe), their tests
# run under Wine in two fresh prefixes of the build's own, made at once: one as Windows comes,
# one with a decimal comma. tessaly-cli.exe must write the bytes of the Linux build's.
# Wine itself now and then fails to start a program on a busy machine, at once and with nothing
# said; a test that fails runs once more, and fails the stage only if it fails again. Its first
# failure stays in the log.
test-windows: setup-test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target tessaly-cli
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	@tests/windows/wine-prefix build/windows/wine & plain=$$!; \
	  tests/windows/wine-prefix build/windows/wine-comma , . || failed=1; \
	  wait $$plain || failed=1; \
	  if [ -n "$$failed" ]; then echo "Could not make the Wine prefixes."; exit 1; fi
	@echo "ctest --preset windows -j $(JOBS) --repeat until-pass:2"; status=0; \
	  ctest --preset windows -j $(JOBS) --repeat until-pass:2 || status=$$?; \
	  for prefix in wine wine-comma; do WINEPREFIX="$$PWD/build/windows/$$prefix" wineserver -k; done; \
	  exit $$status

# Windows, whole: Qt for MinGW built once from Debian's own source of qtbase into a cache outside
# build/ (windows/build-qt; ~/.cache/tessaly, keyed by Qt's version and configure line), both
# programs cross-built against it into build/windows-desktop/ with the DLLs they need beside
# them, a zip and an installer, and their test under Wine on a virtual display.
WINDOWS_DESKTOP := build/windows-desktop

.PHONY: windows-desktop package-windows test-windows-desktop

windows-desktop: setup-test
	@qt=$$(JOBS=$(JOBS) windows/build-qt) && echo "Qt for Windows: $$qt" && \
	  echo "cmake --preset windows-desktop" && TESSALY_WINDOWS_QT="$$qt" cmake --preset windows-desktop && \
	  TESSALY_WINDOWS_QT="$$qt" cmake --build --preset windows-desktop -j $(JOBS) && \
	  echo "Gathering the DLLs beside the programs" && windows/gather-dlls "$$qt" $(WINDOWS_DESKTOP)

package-windows: windows-desktop
	windows/package $(WINDOWS_DESKTOP) $(PACKAGE_BUILD) "$$(windows/build-qt)"

# From the zip, under Wine on a virtual display: the splash, a key, Create in all five windows
# against the Linux tessaly-cli's bytes, the preview drawn; then the installer, silent.
test-windows-desktop: package-windows
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target tessaly-cli
	tests/windows/desktop_test $(PACKAGE_BUILD) build/dev/src/cli/tessaly-cli build/windows-desktop-test

# The README's pictures in docs/pictures, made by the real windows on a virtual screen of a fixed
# size, with only the DejaVu fonts, at 96 dots per inch and Mesa's software renderer, writing into
# a working folder of a fixed name (the status bars name it).
PICTURES := docs/pictures
PICTURES_WORK := /tmp/tessaly-pictures/Railway/Object/Tessaly
screenshots: setup-test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target tessaly-pictures
	rm -rf /tmp/tessaly-pictures $(PICTURES)/*.png && mkdir -p $(PICTURES_WORK)
	env -u XDG_CURRENT_DESKTOP -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE LC_ALL=C.UTF-8 \
	  FONTCONFIG_FILE="$$PWD/tests/pictures/fonts.conf" \
	  XDG_CACHE_HOME="$$PWD/build/pictures/cache" QT_FONT_DPI=96 QT_SCALE_FACTOR=1 \
	  QT_ENABLE_HIGHDPI_SCALING=0 LIBGL_ALWAYS_SOFTWARE=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
	  build/dev/tests/pictures/tessaly-pictures $(PICTURES) $(PICTURES_WORK)
	rm -rf /tmp/tessaly-pictures

bench: setup-test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/tessaly-number-form-check
	build/release/bench/tessaly-bench
	bench/check_speed.sh build/release/src/cli/tessaly-cli
	xvfb-run -a env QT_QPA_PLATFORM=xcb build/release/bench/tessaly-preview-bench

SOURCES = find src tests bench fuzz \( -name "*.cpp" -o -name "*.h" \) -print0

format:
	$(SOURCES) | xargs -0 clang-format -i

# Fails on any file that make format would change.
format-check: setup-test
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror || \
	  { echo "Files above are off the format: run make format."; exit 1; }

clean:
	rm -rf build
