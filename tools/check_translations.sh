#!/bin/sh
# Fails when lupdate finds a text in app/ that a translation lacks (new or changed since the .ts was
# translated). Works on copies: the .ts files in the repository stay as they are.
# Usage: check_translations.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in "$source_dir"/translations/*.ts; do
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  (cd "$source_dir" && "$lupdate" -silent -locations none app -ts "$copy")
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  echo "$(basename "$ts"): $unfinished unfinished"
  if [ "$unfinished" -ne 0 ]; then
    grep -B1 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ *//'
    status=1
  fi
done
exit $status
