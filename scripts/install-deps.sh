#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs, only those that are missing.
set -euo pipefail
# libwmf draws the Windows metafiles a picture slot shows; it finds its text faces in fonts-urw-base35.
# libseccomp confines the program that draws them.
packages=(qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libqt6opengl6-dev cmake g++ make fontconfig fonts-dejavu-core fonts-liberation clang-format
    libwmf-dev pkg-config fonts-urw-base35 libseccomp-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
