#!/usr/bin/env bash
# Builds everything for a preset (default: "default") and runs the whole test suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
# A sanitizer build takes the art from a plain build's generator when there is one: the same files,
# written in seconds instead of minutes.
extra=()
if [ "$preset" != default ] && [ -x build/default/assetgen ]; then
    extra+=("-DMOONSHINE_ASSETGEN=$(pwd)/build/default/assetgen")
fi
cmake --preset "$preset" "${extra[@]}"
cmake --build --preset "$preset"
ctest --preset "$preset"
