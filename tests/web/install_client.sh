#!/usr/bin/env bash
# Installs the browser tests' DevTools client (puppeteer-core, from the
# committed lock file) into FOLDER/node_modules; again only when the lock changed.
#   tests/web/install_client.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
folder="$1"
mkdir -p "$folder"
if cmp -s "$here/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$folder/"
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
cp "$here/package-lock.json" "$folder/node_modules/.installed-lock.json"
