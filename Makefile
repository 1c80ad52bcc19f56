# Thin driver over the CMake presets: set-up, build, run and test.
PACKAGES := cmake g++ make pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev \
            libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core \
            libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang-format locales \
            librsvg2-bin desktop-file-utils appstream man-db
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
JOBS ?= $(shell nproc)

.PHONY: all setup build run test bench format format-check clean

all: build

setup:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
	@# A locale with a decimal comma, for the test that no locale changes the decimal point.
	@if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then \
	  echo "Generating the de_DE.UTF-8 locale"; \
	  if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then \
	    $(SUDO) sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen; \
	  else \
	    echo 'de_DE.UTF-8 UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  fi && $(SUDO) locale-gen; \
	fi

build: setup
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: the desktop program needs one."; \
	  echo "Without a display use the command line: build/dev/src/cli/tessaly-cli --help"; \
	else \
	  build/dev/src/app/tessaly; \
	fi

test: setup format-check
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/tessaly-number-form-check
	build/release/bench/tessaly-bench
	xvfb-run -a env QT_QPA_PLATFORM=xcb build/release/bench/tessaly-preview-bench

SOURCES = find src tests bench \( -name "*.cpp" -o -name "*.h" \) -print0

format:
	$(SOURCES) | xargs -0 clang-format -i

# Fails on any file that make format would change.
format-check: setup
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror || \
	  { echo "Files above are off the format: run make format."; exit 1; }

clean:
	rm -rf build
