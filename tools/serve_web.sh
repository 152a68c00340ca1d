#!/usr/bin/env bash
# Serves the built web edition on 127.0.0.1 (port 8080 unless given) until Ctrl-C.
#   tools/serve_web.sh [PORT] [SITE_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec node "$root/tools/serve_web.js" "${2:-$root/build/web}" "${1:-8080}"
