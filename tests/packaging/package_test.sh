#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it with the tools its users' systems use:
# lintian, the desktop entry and AppStream validators, then the installed program, the file type and
# the desktop entry. As root it installs the package with apt-get and purges it at the end, on
# failure too; as a normal user it unpacks the package into a temporary root instead.
# Usage: package_test.sh [build directory, default build]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$source_dir/build}")
work=$(mktemp -d)
installed=no
readonly mime_type=application/x-morvane-project

# Another apt-get on the machine holds dpkg's lock for a while: wait for it.
apt_get() { apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"; }

cleanup() {
  if [ "$installed" = yes ]; then
    apt_get purge morvane >/dev/null || echo "package_test: purging morvane failed" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package_test: FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

# The desktop's answers come from the system and this temporary user only.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/home/runtime
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP

step "cpack"
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
version=$("$build/run/morvane" --version | sed -n 's/^morvane //p')
deb=$work/out/morvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libglew2.2 libc6; do
  grep -q "$library" <<<"$depends" || fail "the computed dependencies lack $library"
done

step "lintian"
# Errors fail (lintian's own exit code); warnings and the rest are listed.
lintian --tag-display-limit 0 --display-info "$deb" || fail "lintian reports errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
step "desktop-file-validate, appstreamcli validate"
desktop_entry=$root/usr/share/applications/morvane.desktop
desktop-file-validate "$desktop_entry" || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"

step "contents"
# Everything the build lays out in its run directory ships, and nothing else goes there.
diff <(cd "$build/run" && find . ! -type d | sort) <(cd "$root/usr/lib/morvane" && find . ! -type d | sort) \
  || fail "usr/lib/morvane differs from the run directory (< run directory, > package)"
[ "$(readlink "$root/usr/bin/morvane")" = ../lib/morvane/morvane ] || fail "usr/bin/morvane does not link to the program"
for size in 48 256; do
  for icon in apps/morvane mimetypes/application-x-morvane-project; do
    file "$root/usr/share/icons/hicolor/${size}x$size/$icon.png" | grep -q "PNG image data, $size x $size" \
      || fail "icon ${size}x$size/$icon.png"
  done
done
for file in usr/share/icons/hicolor/scalable/apps/morvane.svg \
            usr/share/icons/hicolor/scalable/mimetypes/application-x-morvane-project.svg \
            usr/share/mime/packages/morvane-project.xml usr/share/man/man1/morvane.1.gz; do
  [ -s "$root/$file" ] || fail "missing $file"
done
man --warnings -l "$root/usr/share/man/man1/morvane.1.gz" 2>&1 >/dev/null | grep . && fail "manual page warnings"
# The file type's database built from the package alone (what the shared-mime-info trigger does).
mime_errors=$(XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime" 2>&1) || fail "update-mime-database: $mime_errors"
[ -z "$mime_errors" ] || fail "update-mime-database: $mime_errors"

project=$work/шкаф.wprj
cp "$source_dir/tests/data/projects/furnished_cp1251.wprj" "$project"
[ "$(xdg-mime query filetype "$project")" != "$mime_type" ] || fail "the system knows $mime_type before the install"

if [ "$(id -u)" = 0 ]; then
  step "apt-get install"
  installed=yes
  apt_get install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
  dpkg -L morvane >"$work/files"
  prefix=""
else
  echo "package_test: not root: the package is unpacked into $root with dpkg-deb -x, not installed"
  prefix=$root
  export PATH=$root/usr/bin:$PATH XDG_DATA_DIRS=$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
  # What the desktop-file-utils trigger does after an install (the file types' is done above).
  update-desktop-database "$root/usr/share/applications"
fi
program=$prefix/usr/lib/morvane/morvane

step "installed morvane --version, --render without a display"
[ "$(morvane --version)" = "morvane $version" ] || fail "morvane --version: $(morvane --version)"
[ "$(realpath "$(command -v morvane)")" = "$program" ] || fail "morvane on PATH is $(command -v morvane)"
picture=$work/Шкаф.png
env -u DISPLAY morvane --render "$source_dir/tests/data/projects/furnished_cp1251.wprj" "$picture" --size 320x240 --doors \
  || fail "morvane --render"
file "$picture" | grep -q "PNG image data, 320 x 240" || fail "the rendered picture: $(file "$picture")"

step "file type and desktop entry"
[ "$(xdg-mime query filetype "$project")" = "$mime_type" ] || fail "xdg-mime query filetype: $(xdg-mime query filetype "$project")"
[ "$(xdg-mime query default "$mime_type")" = morvane.desktop ] || fail "xdg-mime query default: $(xdg-mime query default "$mime_type")"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop_entry")
[ "$(realpath "$(command -v "$exec_program")")" = "$program" ] || fail "the desktop entry's Exec=$exec_program does not start $program"

step "the installed program leaves the file type to the system"
# Its main window up means its start, per-user registration included, is over.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  morvane & pid=$!
  timeout 120 xdotool search --sync --onlyvisible --name Morvane >/dev/null; found=$?
  kill "$pid"; wait "$pid"
  exit $found' || fail "the installed program's main window did not show"
[ -d "$XDG_DATA_HOME/Quelt Software/Morvane" ] || fail "the program did not start up (no user data folder)"
[ ! -e "$XDG_DATA_HOME/applications/morvane.desktop" ] && [ ! -e "$XDG_DATA_HOME/mime/packages/morvane-project.xml" ] \
  || fail "the installed program wrote a per-user registration"

if [ "$installed" = yes ]; then
  step "apt-get purge"
  apt_get purge morvane >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
  installed=no
  dpkg-query -W morvane >/dev/null 2>&1 && fail "dpkg still lists morvane"
  left=$(while read -r path; do [ -e "$path" ] && [ ! -d "$path" ] && echo "$path"; done <"$work/files" || true)
  [ -z "$left" ] || fail "files of the package left after the purge: $left"
  [ ! -e /usr/lib/morvane ] || fail "/usr/lib/morvane left after the purge"
  [ "$(xdg-mime query filetype "$project")" != "$mime_type" ] || fail "the system still knows $mime_type after the purge"
fi
echo "package_test: passed"
