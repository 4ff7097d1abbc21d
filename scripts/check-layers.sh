#!/usr/bin/env bash
# A folder of src/ includes only folders below it: fails when two folders reach each other through
# their #include "folder/..." lines, directly or through other folders, and names the pair.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A uses
folders=()
for dir in src/*/; do
    folder=$(basename "$dir")
    folders+=("$folder")
    uses[$folder]=$(grep -rhoE '^#include "[A-Za-z_]+/' "$dir" --include='*.cpp' --include='*.h' |
        sed -E 's/#include "//; s#/$##' | sort -u | grep -vx "$folder" | tr '\n' ' ' || true)
done
# Everything a folder reaches, following includes transitively.
reach() {
    local start=$1 queue=($1) seen=" " next
    while [ ${#queue[@]} -gt 0 ]; do
        next=${queue[0]}
        queue=("${queue[@]:1}")
        for used in ${uses[$next]:-}; do
            case "$seen" in *" $used "*) ;; *) seen="$seen$used "; queue+=("$used") ;; esac
        done
    done
    echo "$seen"
}
status=0
for folder in "${folders[@]}"; do
    for used in ${uses[$folder]}; do
        case "$(reach "$used")" in
            *" $folder "*) echo "include circle: $folder includes $used, which reaches back to $folder"; status=1 ;;
        esac
    done
done
[ $status -eq 0 ] && echo "no include circle between the folders of src/"
exit $status
