#!/usr/bin/env bash
# Serves the built web edition on 127.0.0.1 (port 8080 unless given) until
# Ctrl-C; at ADDRESS instead when given (0.0.0.0 or :: for all the machine's).
#   tools/serve_web.sh [PORT] [SITE_FOLDER] [ADDRESS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec node "$root/tools/serve_web.js" "${2:-$root/build/web}" "${1:-8080}" "${3:-127.0.0.1}"
