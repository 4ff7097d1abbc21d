#!/usr/bin/env bash
# Re-runs the import tool on the public sources into a scratch tree and compares every file it
# writes with the committed data/: the shipped content must be reproducible byte for byte, and every
# committed file the tool is known to write must still be written. Without the sources (or python3)
# the check cannot run: it says so and exits 77, which ctest reports as skipped.
set -euo pipefail
repo=$1
sources=$2
# The committed files the import tool writes; the other files of data/ are kept by hand.
produced=(rows/ABBREV.tsv rows/WEIGHT.tsv rows/FD_GROUP.tsv rows/PYRAMID_DATA.tsv rows/EX_DICTIONARY.tsv
    rows/EX_GROUP.tsv usda_numbers.tsv)
if ! command -v python3 > /dev/null; then
    echo "SKIPPED: python3 is not installed, the import cannot be re-run"
    exit 77
fi
if [ ! -f "$sources/usda-sr26/ABBREV.txt" ]; then
    echo "SKIPPED: the public sources are not at $sources, the import cannot be re-run"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tools" "$scratch/data/rows"
cp -r "$repo/tools/import" "$scratch/tools/"
python3 "$scratch/tools/import/import_sources.py" "$sources" > /dev/null
status=0
for rel in "${produced[@]}"; do
    if [ ! -f "$scratch/data/$rel" ]; then
        echo "no longer written by the import: data/$rel"
        status=1
    fi
done
for f in "$scratch"/data/rows/*.tsv "$scratch"/data/*.tsv; do
    [ -e "$f" ] || continue
    rel=${f#"$scratch"/}
    if ! cmp -s "$f" "$repo/$rel"; then
        echo "differs: $rel"
        status=1
    fi
done
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
