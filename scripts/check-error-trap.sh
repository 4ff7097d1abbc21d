#!/usr/bin/env bash
# Handlers report failures through one trap: RecordEditor::trap(), an ErrorTrap, or trapErrors() from
# src/platform/AppError.h. Fails when code outside the platform builds its own error scope (a scope
# variable or temporary) or reports a caught exception through one by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '\bErrorScope[[:space:]]*[({]|\bErrorScope[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({;=]|\.report\([[:space:]]*[A-Za-z_]+[[:space:]]*\)' src \
    --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$hits" ]; then
    echo "Error scopes must come from the trap in src/platform/AppError.h (trap(\"procedure\", body)):"
    echo "$hits"
    exit 1
fi
