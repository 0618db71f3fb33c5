# Shared by run.sh and test.sh: installs what the build needs (Debian packages),
# then configures and builds. Quiet and quick when everything is there.

BV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BV_BUILD="${BV_BUILD:-$BV_ROOT/build}"
BV_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation xfonts-base xvfb xauth desktop-file-utils libglib2.0-bin
  pulseaudio pulseaudio-utils libsqlite3-dev libxxhash-dev"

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

# bv_build [target...]: configures once, then builds the targets named (all without).
bv_build() {
  if [ ! -f "$BV_BUILD/build.ninja" ]; then
    cmake -S "$BV_ROOT" -B "$BV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BV_BUILD" "${targets[@]}" -- -j"${BV_JOBS:-$(nproc)}"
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
