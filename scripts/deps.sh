# The Debian packages the scripts need, and their installation (only of what is missing).
# Sourced by scripts/run and scripts/test.

# Building and running the window: all that scripts/run installs for a player.
KVORN_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev
  fonts-liberation
)
# Everything scripts/test needs: the above; the test and benchmark libraries; the virtual
# display of the GUI tests; clang with its sanitizer and fuzzer runtime; the tools that
# build the Debian package (dpkg-shlibdeps, file) and check it and the files it installs;
# ccache, which a kept machine's builds reuse.
KVORN_PACKAGES=(
  "${KVORN_RUN_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-14 libclang-rt-14-dev
  locales
  dpkg-dev file lintian desktop-file-utils appstream groff-base man-db
  ccache
)

# kvorn_install_deps [LIST]: installs the missing packages of the array named LIST
# (KVORN_PACKAGES when none is named).
kvorn_install_deps() {
  local -n wanted="${1:-KVORN_PACKAGES}"
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo: say what to install as root.
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}), or install sudo and run this again." >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}
# The Windows build (scripts/windows) needs these as well: the cross compilers, Wine for its
# tests, NSIS for the installer, the tools of its window test, and Qt's translations.
KVORN_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev
  wine64 wine nsis zip unzip xclip xdotool imagemagick librsvg2-bin qt6-translations-l10n
)
