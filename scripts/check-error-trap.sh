#!/usr/bin/env bash
# Handlers report failures through one trap: RecordEditor::trap(), an ErrorTrap, or trapErrors() from
# src/platform/AppError.h. Fails when code outside the platform builds its own error scope (a scope
# variable or temporary), reports or words a caught exception through one by hand, or writes its own
# trap wrapper: a function taking the handler's body (a `Body&&` template parameter, or a
# std::function over the ErrorScope&), or handing the trap a body it was given rather than one written
# at the call. A window needing its own name or logging holds an ErrorTrap.
set -euo pipefail
cd "$(dirname "$0")/.."
scope='\bErrorScope[[:space:]]*[({]|\bErrorScope[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({;=]'
report='\.report\([[:space:]]*[A-Za-z_]+[[:space:]]*\)|\.reportText\('
wrapper='\bBody[[:space:]]*&&|std::function<[^>]*\([[:space:]]*(const[[:space:]]+)?ErrorScope[[:space:]]*&[[:space:]]*\)>'
passed='\b(trapErrors|runTrapped)\([^;]*,[[:space:]]*(std::forward<[A-Za-z_]+>\()?[A-Za-z_][A-Za-z0-9_]*\)?\);'
hits=$(grep -rnE "$scope|$report|$wrapper|$passed" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$hits" ]; then
    echo "Error scopes must come from the trap in src/platform/AppError.h (trap(\"procedure\", body), or an"
    echo "ErrorTrap the window holds), not from a scope, report or trap wrapper written by hand:"
    echo "$hits"
    exit 1
fi
