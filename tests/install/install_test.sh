#!/usr/bin/env bash
# install_test.sh ProgramFolder|MenuEntry|QuickSteps <build folder>: the install rules,
# the desktop menu entry and run.sh's skipping of steps with nothing to do, run against
# the build's program folder image.
set -uo pipefail
what="$1"
build="$(cd "$2" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The files of a folder, one relative path a line, sorted.
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

program_folder() {
  local prog="$tmp/Game Folder/bv11"
  # What a user has in the program folder from an earlier install.
  mkdir -p "$prog/pilots/campgn00"
  printf 'gunhit01-Machine gun hit\r\nmyown001xMy own sound\r\n' >"$prog/sounds.txt"
  printf 'Went up at dawn.\r\n' >"$prog/pilots/campgn00/journal.txt"
  printf 'old help\r\n' >"$prog/help.txt"
  cp "$prog/sounds.txt" "$tmp/sounds.mine"

  for round in first again; do
    cmake --install "$build" --prefix "$prog" >"$tmp/log" 2>&1 || fail "$round install failed: $(cat "$tmp/log")"
    # Every file of the image, byte for byte and with its mode; sounds.txt stays the user's.
    while read -r f; do
      [ "$f" = sounds.txt ] && continue
      cmp -s "$build/bin/$f" "$prog/$f" || fail "$round: $f not installed as built"
      [ "$(stat -c %a "$build/bin/$f")" = "$(stat -c %a "$prog/$f" 2>/dev/null)" ] || fail "$round: $f lost its mode"
    done <"$build/program-files.txt"
    cmp -s "$tmp/sounds.mine" "$prog/sounds.txt" || fail "$round: the user's sounds.txt was replaced"
    [ -f "$prog/pilots/campgn00/journal.txt" ] || fail "$round: the journal was deleted"
    # Nothing but the image and the user's journal, and no temporary file left.
    diff <( (cat "$build/program-files.txt"; echo pilots/campgn00/journal.txt) | LC_ALL=C sort) <(files_of "$prog") \
      >"$tmp/diff" || fail "$round: installed files differ from the image: $(cat "$tmp/diff")"
  done

  # The list names every file the build put there and nothing else.
  grep -qx bv11 "$build/program-files.txt" || fail "the list of shipped files lacks bv11"
  grep -qx 'icons/hicolor/48x48/apps/bv11.png' "$build/program-files.txt" || fail "the list lacks the drawn icon"
  grep -qx tunvox.html "$build/program-files.txt" || fail "the list lacks tunvox.html"

  # Files a run of the program in the image left there (its preferences, a journal,
  # a half-written temporary file) are not the build's: never installed, so the
  # user's own are not replaced.
  local image="$tmp/image" strays="$tmp/strays/bv11"
  cp -a "$build/bin" "$image"
  mkdir -p "$image/pilots/campgn00" "$strays"
  printf 'stray\r\n' | tee "$image/bvprefs.txt" "$image/pilots/campgn00/journal.txt" "$image/help.txt.1-1.bv11tmp" >/dev/null
  printf 'mine\r\n' >"$strays/bvprefs.txt"
  cmake -DCMAKE_INSTALL_PREFIX="$strays" -DBV_PROGRAM_DIR="$image" -DBV_PROGRAM_MANIFEST="$build/program-files.txt" \
    -DBV_KEEP_IF_PRESENT=sounds.txt -P "$root/cmake/InstallProgramFolder.cmake" >"$tmp/log" 2>&1 ||
    fail "install from an image with strays failed: $(cat "$tmp/log")"
  [ "$(cat "$strays/bvprefs.txt")" = $'mine\r' ] || fail "a stray bvprefs.txt in the image replaced the user's"
  [ -e "$strays/pilots" ] && fail "a stray journal in the image was installed"
  [ -e "$strays/help.txt.1-1.bv11tmp" ] && fail "a stray temporary file in the image was installed"
  cmp -s "$build/bin/help.txt" "$strays/help.txt" || fail "help.txt not installed beside the strays"
  # An image that lacks a shipped file is refused before anything is installed.
  rm "$image/tunvox.html"
  if cmake -DCMAKE_INSTALL_PREFIX="$tmp/lacking/bv11" -DBV_PROGRAM_DIR="$image" \
    -DBV_PROGRAM_MANIFEST="$build/program-files.txt" -DBV_KEEP_IF_PRESENT=sounds.txt \
    -P "$root/cmake/InstallProgramFolder.cmake" >"$tmp/log" 2>&1; then
    fail "an image without tunvox.html was installed"
  fi
  grep -q tunvox.html "$tmp/log" || fail "the refusal does not name tunvox.html: $(cat "$tmp/log")"
  [ -e "$tmp/lacking/bv11/bv11" ] && fail "a refused install installed files"

  # A fresh folder gets the shipped sounds.txt.
  cmake --install "$build" --prefix "$tmp/fresh/bv11" >/dev/null 2>&1 || fail "fresh install failed"
  cmp -s "$build/bin/sounds.txt" "$tmp/fresh/bv11/sounds.txt" || fail "a fresh install has no shipped sounds.txt"

  # A file that cannot be put in place (a folder holds its name) is named, the install
  # fails, and every other file is still installed.
  local blocked="$tmp/blocked/bv11"
  mkdir -p "$blocked/main.bmp/inside"
  if cmake --install "$build" --prefix "$blocked" >"$tmp/log" 2>&1; then
    fail "an install that could not place main.bmp succeeded"
  fi
  grep -q "main.bmp" "$tmp/log" || fail "the failed install does not name main.bmp: $(cat "$tmp/log")"
  cmp -s "$build/bin/help.txt" "$blocked/help.txt" || fail "one blocked file stopped the others"
  [ -e "$blocked/main.bmp.new" ] && fail "the failed install left its temporary main.bmp.new"

  # Without a prefix of its own (CMake's default, simulated here) nothing is installed,
  # an empty DESTDIR being no DESTDIR; a path with a backslash is refused too.
  local script="$root/cmake/InstallProgramFolder.cmake" default="$tmp/default/bv11"
  for destdir in unset empty; do
    if (if [ $destdir = unset ]; then unset DESTDIR; else export DESTDIR=; fi
        cmake -DCMAKE_INSTALL_PREFIX="$default" -DBV_UNSET_PREFIX="$default" -DBV_PROGRAM_DIR="$build/bin" \
          -DBV_KEEP_IF_PRESENT=sounds.txt -P "$script") >"$tmp/log" 2>&1; then
      fail "an install into CMake's default prefix went ahead (DESTDIR $destdir)"
    fi
    grep -q -- "--prefix" "$tmp/log" || fail "the refusal does not say to give --prefix: $(cat "$tmp/log")"
    [ -e "$default" ] && fail "a refused install wrote into the default prefix"
  done
  mkdir -p "$tmp/back\\slash"
  cmake --install "$build" --prefix "$tmp/back\\slash/bv11" >/dev/null 2>&1 && fail "a prefix with a backslash was taken"
  [ -e "$tmp/back/slash" ] && fail "a prefix with a backslash installed elsewhere"
}

menu_entry() {
  export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
  mkdir -p "$HOME"
  # A program folder whose path needs every kind of quoting, with a stand-in for bv11
  # that writes down where and as what it was started.
  local prog="$tmp/Red Baron \"II\" \$HOME \`date\` back\\slash ü/bv11"
  mkdir -p "$prog"
  cp -R "$build/bin/icons" "$prog/"
  cat >"$prog/bv11" <<'STANDIN'
#!/bin/sh
printf '%s\n%s\n' "$(pwd -P)" "$0" >"$BV_STARTED.part" && mv "$BV_STARTED.part" "$BV_STARTED"
STANDIN
  chmod +x "$prog/bv11"
  # shellcheck source=../../scripts/common.sh
  source "$root/scripts/common.sh"

  bv_menu_entry "$prog" >/dev/null || fail "bv_menu_entry failed"
  local entry="$XDG_DATA_HOME/applications/bv11.desktop"
  [ -f "$entry" ] || { fail "no entry at $entry"; return; }
  desktop-file-validate "$entry" >"$tmp/validate" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/validate")"
  [ -s "$tmp/validate" ] && fail "desktop-file-validate warns: $(cat "$tmp/validate")"
  grep -qx 'Icon=bv11' "$entry" || fail "the entry names no bv11 icon"
  for size in 16x16 32x32 48x48 48x48@2 256x256; do
    cmp -s "$prog/icons/hicolor/$size/apps/bv11.png" "$XDG_DATA_HOME/icons/hicolor/$size/apps/bv11.png" ||
      fail "icon $size not in the user's icon theme"
  done

  # Started as the desktop starts it: GLib reads the entry's Exec and Path lines itself.
  export BV_STARTED="$tmp/started"
  gio launch "$entry" >"$tmp/gio" 2>&1 || fail "gio launch: $(cat "$tmp/gio")"
  for _ in $(seq 100); do [ -f "$BV_STARTED" ] && break; sleep 0.1; done
  local expected
  expected="$(cd "$prog" && pwd -P)"
  [ "$(sed -n 1p "$BV_STARTED" 2>/dev/null)" = "$expected" ] || fail "started in '$(sed -n 1p "$BV_STARTED" 2>/dev/null)', not in $expected"
  [ "$(sed -n 2p "$BV_STARTED" 2>/dev/null)" = "$prog/bv11" ] || fail "started '$(sed -n 2p "$BV_STARTED" 2>/dev/null)', not $prog/bv11"

  # Written again for another game, the one entry points at that one.
  local other="$tmp/Other Game/bv11"
  mkdir -p "$other"
  cp -R "$prog/icons" "$prog/bv11" "$other/"
  bv_menu_entry "$other" >/dev/null || fail "second bv_menu_entry failed"
  grep -qxF "Path=$tmp/Other Game/bv11" "$entry" || fail "the entry does not point at the other game"
  [ "$(find "$XDG_DATA_HOME/applications" -type f | wc -l)" = 1 ] || fail "more than one entry, or a temporary one left"

  # Without an absolute XDG_DATA_HOME the entry goes to ~/.local/share.
  for data_home in "" "relative/data"; do
    rm -rf "$HOME/.local"
    XDG_DATA_HOME="$data_home" bv_menu_entry "$other" >/dev/null || fail "bv_menu_entry with XDG_DATA_HOME='$data_home' failed"
    [ -f "$HOME/.local/share/applications/bv11.desktop" ] || fail "XDG_DATA_HOME='$data_home': no entry in ~/.local/share"
  done

  # A '%' would be read as a field code: refused, and nothing written.
  local percent="$tmp/100% Game/bv11"
  mkdir -p "$percent"
  cp "$prog/bv11" "$percent/"
  cp -R "$prog/icons" "$percent/"
  rm -rf "$tmp/percent-data"
  if XDG_DATA_HOME="$tmp/percent-data" bv_menu_entry "$percent" 2>/dev/null; then fail "a path with % was accepted"; fi
  [ -e "$tmp/percent-data/applications" ] && fail "a refused entry left files"

  # run.sh's own checks come before any build.
  "$root/run.sh" --menu-entry >/dev/null 2>&1
  [ $? -eq 2 ] || fail "run.sh --menu-entry without a folder does not stop with 2"
  "$root/run.sh" --menu-entry "$tmp/no such game" >/dev/null 2>"$tmp/said"
  [ $? -eq 2 ] || fail "run.sh --menu-entry with a missing folder does not stop with 2"
  grep -q "give the game folder (the one that holds campaign and data), or demo for the demo game" "$tmp/said" ||
    fail "run.sh on a missing folder does not say what to give: $(cat "$tmp/said")"
}

# run.sh's steps skip what has nothing to do, and do it again once something changed.
quick_steps() {
  source "$root/scripts/common.sh"
  # The package check: dpkg-query is asked once, then not while the stamp holds.
  mkdir -p "$tmp/fakebin"
  printf '#!/bin/sh\necho "$*" >> "%s"\nprintf "install ok installed"\n' "$tmp/asked" >"$tmp/fakebin/dpkg-query"
  chmod +x "$tmp/fakebin/dpkg-query"
  (PATH="$tmp/fakebin:$PATH" BV_BUILD="$tmp/pkgbuild" && bv_ensure_packages && bv_ensure_packages extra-one) ||
    fail "the package check failed"
  local first second
  first=$(grep -c . "$tmp/asked")
  (PATH="$tmp/fakebin:$PATH" BV_BUILD="$tmp/pkgbuild" && bv_ensure_packages extra-one) || fail "the package check failed"
  second=$(grep -c . "$tmp/asked")
  [ "$first" -gt 0 ] || fail "the packages were never checked"
  [ "$second" -eq "$first" ] || fail "packages checked again though nothing changed ($first, then $second queries)"
  grep -q "extra-one" "$tmp/asked" || fail "a package added to the list was not checked"

  # The install: again only when the build's image changed since the last one.
  local prog="$tmp/Quick Game/bv11"
  BV_BUILD="$build"
  bv_install_changed "$prog" || fail "the first install failed"
  [ -x "$prog/bv11" ] || fail "the first install did not install"
  printf 'changed here\r\n' >"$prog/help.txt"
  bv_install_changed "$prog" || fail "the second install failed"
  [ "$(cat "$prog/help.txt")" = "$(printf 'changed here\r\n')" ] || fail "installed again though the build had not changed"
  sleep 0.01
  touch "$build/bin/help.txt"
  bv_install_changed "$prog" || fail "the third install failed"
  cmp -s "$prog/help.txt" "$build/bin/help.txt" || fail "a changed build was not installed"

  # The build: skipped while no source is newer than its stamp.
  BV_ROOT="$tmp/src"
  mkdir -p "$BV_ROOT/src" "$BV_ROOT/tools" "$BV_ROOT/cmake" "$BV_ROOT/tests/support"
  touch "$BV_ROOT/CMakeLists.txt"
  touch "$tmp/stamp"
  sleep 0.01
  bv_sources_newer_than "$tmp/stamp" && fail "sources seen as changed though none is newer"
  touch "$BV_ROOT/src/new.cpp"
  bv_sources_newer_than "$tmp/stamp" || fail "a new source was not seen"
}

case "$what" in
  ProgramFolder) program_folder ;;
  MenuEntry) menu_entry ;;
  QuickSteps) quick_steps ;;
  *) echo "usage: install_test.sh ProgramFolder|MenuEntry|QuickSteps <build folder>" >&2; exit 2 ;;
esac
[ $failures -eq 0 ] && echo "passed" && exit 0
exit 1
