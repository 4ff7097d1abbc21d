#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-modal-seam.sh
scripts/check-error-trap.sh
scripts/check-layers.sh
scripts/check-format.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHALVORA_WERROR=ON -DHALVORA_SANITIZE=ON
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)"
