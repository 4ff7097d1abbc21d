#!/usr/bin/env bash
# Message boxes, file choosers and desktop launches belong to the modal seam in src/platform/:
# anything else cannot be answered by a test. Fails when code outside it calls them directly.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE 'QMessageBox|QFileDialog|QInputDialog|QColorDialog|QFontDialog|QDesktopServices|QProgressDialog' src \
    --include='*.cpp' --include='*.h' | grep -v '^src/platform/' || true)
if [ -n "$hits" ]; then
    echo "Modal windows must go through src/platform/ModalSeam:"
    echo "$hits"
    exit 1
fi
