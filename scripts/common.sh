# Shared by run.sh and test.sh: installs what the build needs (Debian packages),
# then configures and builds. Quiet and quick when everything is there.

BV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BV_BUILD="${BV_BUILD:-$BV_ROOT/build}"
BV_PACKAGES="cmake ninja-build g++ pkg-config libfontconfig-dev qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
  libbenchmark-dev qt6-charts-dev libqt6opengl6-dev fonts-liberation xfonts-base xvfb xauth desktop-file-utils libglib2.0-bin
  pulseaudio pulseaudio-utils libpulse-dev libsqlite3-dev libxxhash-dev"

# Checking is itself slow (one dpkg-query a package), so the list found complete is
# kept in a stamp beside the build; it is checked again only when the list differs or
# dpkg's status file changed since (a package installed or removed).
bv_ensure_packages() {
  local want="$BV_PACKAGES $*" stamp="$BV_BUILD/.packages-complete" had=""
  if [ -f "$stamp" ] && [ "$stamp" -nt /var/lib/dpkg/status ]; then
    IFS= read -r -d '' had < "$stamp" || true
    [ "$had" = "$want" ] && return 0
  fi
  bv_check_packages "$@" || return
  mkdir -p "$BV_BUILD" && printf '%s' "$want" > "$stamp"
}

bv_check_packages() {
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

# bv_build [target...]: configures once, then builds the targets named (all without).
bv_build() {
  if [ ! -f "$BV_BUILD/build.ninja" ]; then
    cmake -S "$BV_ROOT" -B "$BV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BV_BUILD" "${targets[@]}" -- -j"${BV_JOBS:-$(nproc)}"
}

# The build's inputs that make the program folder image: a file or folder newer than
# the stamp of the last build means something changed (a folder's time moves when a
# file is added or deleted in it).
bv_sources_newer_than() {
  local found
  found=$(find "$BV_ROOT/CMakeLists.txt" "$BV_ROOT/cmake" "$BV_ROOT/src" "$BV_ROOT/tools" "$BV_ROOT/tests/support" \
    -newer "$1" -print -quit 2>/dev/null)
  [ -n "$found" ]
}

# bv_build_changed <target>: builds the target unless nothing it is built from changed
# since it was last built here; ninja's own check takes longer than the program's start.
bv_build_changed() {
  local stamp="$BV_BUILD/.built-$1"
  if [ -f "$stamp" ] && [ -f "$BV_BUILD/build.ninja" ] && [ -x "$BV_BUILD/bin/bv11" ] &&
    [ -x "$BV_BUILD/tools/demogame/demogame" ] &&
    ! bv_sources_newer_than "$stamp"; then
    return 0
  fi
  mkdir -p "$BV_BUILD"
  # Stamped with the time the build began: a file saved while it runs is built next time.
  touch "$stamp.new"
  bv_build "$1" && mv -f "$stamp.new" "$stamp"
}

# bv_install_changed <program folder>: installs unless this program folder already has
# what the build holds now (its bv11 and tunvox there, nothing in the image newer than
# the last install into it).
bv_install_changed() {
  local prog="$1" key stamp
  key=$(printf '%s' "$prog" | md5sum)
  stamp="$BV_BUILD/.installed/${key%% *}"
  if [ -f "$stamp" ] && [ -x "$prog/bv11" ] && [ -x "$prog/tunvox" ] &&
    [ -z "$(find "$BV_BUILD/bin" -newer "$stamp" -print -quit 2>/dev/null)" ]; then
    return 0
  fi
  mkdir -p "$BV_BUILD/.installed"
  touch "$stamp.new"
  bv_install "$prog" && mv -f "$stamp.new" "$stamp"
}

# bv_install <program folder>: installs the built program folder image there through
# the build's install rules (cmake/InstallProgramFolder.cmake): adds and updates the
# program's own files, never deletes anything and never replaces a file the user keeps.
bv_install() {
  cmake --install "$BV_BUILD" --prefix "$1" >/dev/null
}

# The desktop's per-user data folder (XDG base directories: XDG_DATA_HOME when it is
# an absolute path, else ~/.local/share).
bv_data_home() {
  case "${XDG_DATA_HOME:-}" in
    /*) printf '%s\n' "$XDG_DATA_HOME" ;;
    *) printf '%s\n' "$HOME/.local/share" ;;
  esac
}

# Escapes a value of type string of a desktop entry.
bv_desktop_string() {
  local v="${1//\\/\\\\}"
  printf '%s' "$v"
}

# Quotes one argument of a desktop entry's Exec key: inside double quotes ", `, $ and \
# take a backslash; then the string rule doubles every backslash again.
bv_desktop_exec_arg() {
  local v="$1" out="" c i
  for ((i = 0; i < ${#v}; i++)); do
    c="${v:i:1}"
    case "$c" in
      '"' | '`' | '$' | '\') out+="\\$c" ;;
      *) out+="$c" ;;
    esac
  done
  bv_desktop_string "\"$out\""
}

# bv_menu_entry <program folder>: a desktop menu entry "Brevant" that starts bv11 in
# that program folder, with the icon assetgen drew (installed into the user's icon
# theme). One entry: writing it again points it at the newer folder.
bv_menu_entry() {
  local prog
  prog="$(cd "$1" && pwd)" || return 1
  if [ ! -x "$prog/bv11" ]; then
    echo "run.sh: $prog holds no bv11 to start" >&2
    return 1
  fi
  case "$prog" in
    *[[:cntrl:]]*)
      echo "run.sh: a menu entry cannot name a folder whose path holds control characters: $prog" >&2
      return 1 ;;
    *%*)
      # Desktops read % in Exec as a field code, even escaped ones inside quotes.
      echo "run.sh: a menu entry cannot name a folder whose path holds '%': $prog" >&2
      return 1 ;;
  esac
  if ! printf '%s' "$prog" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    echo "run.sh: a menu entry needs a folder path in UTF-8: $prog" >&2
    return 1
  fi
  if [ ! -d "$prog/icons/hicolor" ]; then
    echo "run.sh: $prog holds no icons; install the program folder again" >&2
    return 1
  fi
  local data f
  data="$(bv_data_home)"
  while read -r f; do
    mkdir -p "$data/icons/$(dirname "$f")" &&
      cp "$prog/icons/$f" "$data/icons/$f.new" && mv -f "$data/icons/$f.new" "$data/icons/$f" || return 1
  done < <(cd "$prog/icons" && find hicolor -type f -name '*.png')
  local entry="$data/applications/bv11.desktop"
  mkdir -p "$data/applications" || return 1
  {
    printf '[Desktop Entry]\n'
    printf 'Type=Application\n'
    printf 'Version=1.4\n'
    printf 'Name=Brevant\n'
    printf 'GenericName=Campaign Manager\n'
    printf 'Comment=Career campaigns, patches and debriefs of Red Baron II\n'
    printf 'Icon=bv11\n'
    printf 'TryExec=%s\n' "$(bv_desktop_string "$prog/bv11")"
    printf 'Exec=%s\n' "$(bv_desktop_exec_arg "$prog/bv11")"
    printf 'Path=%s\n' "$(bv_desktop_string "$prog")"
    printf 'Terminal=false\n'
    printf 'StartupWMClass=bv11\n'
    printf 'Categories=Game;Simulation;\n'
  } >"$entry.new" && mv -f "$entry.new" "$entry" || return 1
  echo "Menu entry written: $entry"
}
