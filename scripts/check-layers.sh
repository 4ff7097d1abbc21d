#!/usr/bin/env bash
# A folder of src/ includes only folders on a lower level. The levels are the numbered list under
# "## Layers" in docs/ARCHITECTURE.md (the backticked folder names before the dash); this fails on a
# folder with no level and on every #include "folder/..." that is not downward, naming the file.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A level
# Each numbered item with its indented continuation lines, as "number<TAB>text".
items=$(sed -n '/^## Layers/,/^## [^L]/p' docs/ARCHITECTURE.md |
    awk '/^[0-9]+\. /{if (item) print item; n=$1; sub(/\.$/, "", n); sub(/^[0-9]+\. /, ""); item=n "\t" $0; next}
         /^ +/{if (item) {sub(/^ +/, ""); item=item " " $0}; next}
         {if (item) print item; item=""}
         END{if (item) print item}')
while IFS=$'\t' read -r number text; do
    for name in $(grep -oE '`[a-z]+`' <<<"${text%% — *}" | tr -d '`'); do level[$name]=$number; done
done <<<"$items"
status=0
for dir in src/*/; do
    folder=$(basename "$dir")
    if [ -z "${level[$folder]:-}" ]; then
        echo "src/$folder has no level in the layers of docs/ARCHITECTURE.md"
        status=1
        continue
    fi
    while IFS=: read -r file used; do
        [ "$used" = "$folder" ] && continue
        if [ -z "${level[$used]:-}" ]; then
            echo "$file includes $used/, which has no level in docs/ARCHITECTURE.md"
            status=1
        elif [ "${level[$used]}" -ge "${level[$folder]}" ]; then
            echo "$file: $folder (level ${level[$folder]}) includes $used (level ${level[$used]}), which is not below it"
            status=1
        fi
    done < <(grep -roE '^#include "[A-Za-z_]+/' "$dir" --include='*.cpp' --include='*.h' |
        sed -E 's/#include "//; s#/$##' | sort -u)
done
[ $status -eq 0 ] && echo "every include of src/ reaches a lower level"
exit $status
