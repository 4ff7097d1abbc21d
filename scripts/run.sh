#!/usr/bin/env bash
# Installs what is missing, builds the program, puts it into the program folder $HOME/Halvora and
# starts it from there. The folder holds the executable, its help and the person's database ABREV.db:
# every run replaces the first two, and the shipped database is copied only into a folder that has
# none, so rebuilding, updating or clearing build/ never touches the person's records.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$HOME/Halvora"
scripts/install-deps.sh
# Earlier versions ran the program inside the build folder, where a build may write the shipped
# database over the person's: a database found there is taken along first, before anything builds.
if [ ! -e "$folder/ABREV.db" ] && [ -f build/release/bin/ABREV.db ]; then
    mkdir -p "$folder"
    cp -p build/release/bin/ABREV.db "$folder/ABREV.db.part"
    mv "$folder/ABREV.db.part" "$folder/ABREV.db"
    echo "Copied the database of the build folder, build/release/bin/ABREV.db, to $folder/ABREV.db"
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHALVORA_TESTS=OFF
cmake --build build/release -j"$(nproc)"
cmake --install build/release --prefix "$folder"
exec "$folder/halvora"
