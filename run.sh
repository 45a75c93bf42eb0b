#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVELD_TESTS=OFF -DQUORVELD_BENCH=OFF -DQUORVELD_UNITY=ON >/dev/null
cmake --build build/release --parallel "$(nproc)"
exec build/release/quorveld "$@"
