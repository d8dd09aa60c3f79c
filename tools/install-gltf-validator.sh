#!/usr/bin/env bash
# Installs the Khronos glTF validator (npm package gltf-validator, a pinned version) into FOLDER for
# the export tests, once: later calls find it there and return at once. A lock file serialises
# parallel callers. Needs node and npm (tools/install-deps.sh) and, the first time, the registry;
# fails when it cannot be installed.
#
#   tools/install-gltf-validator.sh FOLDER
set -euo pipefail
folder=$1
version=2.0.0-dev.3.10
mkdir -p "$folder"
exec 9>"$folder/.install.lock"
flock 9
package="$folder/node_modules/gltf-validator/package.json"
if [ -f "$package" ] && [ "$(node -p "require('$package').version")" = "$version" ]; then
  exit 0
fi
npm install --prefix "$folder" --no-save --no-audit --no-fund --loglevel=error \
  --fetch-retries=1 --fetch-timeout=60000 "gltf-validator@$version"
