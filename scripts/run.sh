#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it on a ready sample library.
# Extra arguments go to the program (for example: --screenshot shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target cardlinker cardlinker-sample-library cardlinker-tool \
  cl_skins cardlinker-installer-stub
if [ ! -d sample/Cardlinkers ]; then
  build/bin/cardlinker-sample-library sample
fi
# The program folder's own pieces, as an installation lays them out: the skins and the installer stub.
mkdir -p sample/Skins sample/Modules
cp -n build/skins/*.jpg sample/Skins/
cp -n build/bin/Modules/* sample/Modules/
# Without a display the program still runs on Qt's offscreen platform (useful with --screenshot).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/bin/cardlinker --home sample "$@"
