#!/usr/bin/env bash
# Runs a command with a CUPS scheduler of its own: configuration, spool and socket in a temporary
# folder, no network port, no printers until the command adds them. CUPS_SERVER points the command
# at it; MORVANE_TEST_CUPS names the folder. Needs root (the PDF backend runs as root).
set -euo pipefail
# Exit code 77: ctest counts the test as skipped where it cannot run.
if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "skipped: needs root, cupsd and the cups-pdf backend"
  exit 77
fi
root=$(mktemp -d /tmp/morvane-cups.XXXXXX)
chmod 755 "$root"  # the scheduler's filters run as user lp
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root"/{spool,cache,state,tmp,log,ppd}
chmod 1777 "$root/tmp"
cat > "$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
SystemGroup root
CONF
cat > "$root/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
/usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
pid=$!
for _ in $(seq 1 100); do [ -S "$root/cups.sock" ] && break; sleep 0.1; done
[ -S "$root/cups.sock" ] || { echo "cupsd did not start"; cat "$root/log/error_log" 2>/dev/null; exit 1; }
export CUPS_SERVER="$root/cups.sock" MORVANE_TEST_CUPS="$root"
"$@"
