#!/bin/sh
# The guide's link check fails on tests/guide/broken and names each of its five faults.
# Usage: link_check_finds_faults.sh PYTHON CHECKER GUIDE_DIR
if out=$("$1" "$2" "$3"); then
  echo "the check passed a broken guide:"; echo "$out"; exit 1
fi
faults=$(printf '%s\n' "$out" | grep -c -e ': no such file' -e ': no such anchor' -e ': not a page of the guide')
[ "$faults" -eq 5 ] || { echo "expected 5 faults, found $faults:"; echo "$out"; exit 1; }
