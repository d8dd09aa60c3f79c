#!/bin/sh
# The user-string check reports exactly the lines of tests/user_strings/app/Sample.cpp marked
# "found", and fails on them.
# Usage: check_finds_faults.sh PYTHON CHECKER
here=$(dirname "$0")
if out=$("$1" "$2" "$here/app" "$here/allowlist.txt"); then
  echo "the check passed the sample:"; echo "$out"; exit 1
fi
reported=$(printf '%s\n' "$out" | sed -n 's/^Sample\.cpp:\([0-9]*\):.*/\1/p' | sort -un | tr '\n' ' ')
expected=$(grep -n '// found$' "$here/app/Sample.cpp" | cut -d: -f1 | sort -un | tr '\n' ' ')
[ "$reported" = "$expected" ] || { echo "reported lines: $reported; expected: $expected"; echo "$out"; exit 1; }
