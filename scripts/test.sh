#!/usr/bin/env bash
# Builds everything for a preset (default: "default") and runs the whole test suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
