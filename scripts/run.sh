#!/usr/bin/env bash
# Builds the game and starts it in its assembled game folder (build/default/game),
# so playing never writes into the repository's own Data tree.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target moonshine-squad gamedata
cd build/default/game
exec ./moonshine-squad "$@"
