#!/usr/bin/env bash
# The engine's dynamic symbol table must hold exactly the C interface: every name of the export
# table and nothing else (no standard-library instantiations, no type information).
set -euo pipefail
exports_table=$1
shift
expected=$(sed -n 's/^TESS_EXPORT([^,]*, *\([a-z_0-9]*\),.*/\1/p' "$exports_table" | sort)
for library in "$@"; do
  actual=$(nm -D --defined-only "$library" | awk '{print $3}' | sort)
  if [ "$actual" != "$expected" ]; then
    echo "$library: dynamic symbols differ from the export table"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
  fi
  echo "$library: $(echo "$actual" | wc -l) symbols, all of them exports"
done
