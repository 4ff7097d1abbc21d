#!/usr/bin/env bash
# Re-runs the import tool on the public sources into a scratch tree and compares every file it
# writes with the committed data/: the shipped content must be reproducible byte for byte.
set -euo pipefail
repo=$1
sources=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tools" "$scratch/data/rows"
cp -r "$repo/tools/import" "$scratch/tools/"
python3 "$scratch/tools/import/import_sources.py" "$sources" > /dev/null
status=0
for f in "$scratch"/data/rows/*.tsv "$scratch"/data/*.tsv; do
    rel=${f#"$scratch"/}
    if ! cmp -s "$f" "$repo/$rel"; then
        echo "differs: $rel"
        status=1
    fi
done
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
