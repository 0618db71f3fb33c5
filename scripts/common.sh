# Shared by run.sh and test.sh: installs what the build needs (Debian packages),
# then configures and builds. Quiet and quick when everything is there.

BV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BV_BUILD="${BV_BUILD:-$BV_ROOT/build}"
BV_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation xfonts-base xvfb xauth pulseaudio pulseaudio-utils"

bv_ensure_packages() {
  local missing=()
  for p in $BV_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

bv_build() {
  if [ ! -f "$BV_BUILD/build.ninja" ]; then
    cmake -S "$BV_ROOT" -B "$BV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BV_BUILD" -- -j"${BV_JOBS:-$(nproc)}"
}

# Files the user may have completed: installed only when absent.
BV_KEEP_IF_PRESENT="sounds.txt"

# bv_install <program folder>: adds and updates the program's own files; never
# deletes anything and never replaces a file the user keeps.
bv_install() {
  local dest="$1"
  mkdir -p "$dest"
  (cd "$BV_BUILD/bin" && find . -type f) | while read -r f; do
    f="${f#./}"
    local keep=0
    for k in $BV_KEEP_IF_PRESENT; do [ "$f" = "$k" ] && keep=1; done
    if [ $keep -eq 1 ] && [ -e "$dest/$f" ]; then continue; fi
    mkdir -p "$dest/$(dirname "$f")"
    # Replace through a temporary name so a running copy of the program is not disturbed.
    cp -p "$BV_BUILD/bin/$f" "$dest/$f.new" && mv -f "$dest/$f.new" "$dest/$f"
  done
}
