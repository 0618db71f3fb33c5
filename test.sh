#!/usr/bin/env bash
# Builds everything and runs every test through ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
bv_ensure_packages
bv_build
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIODELAY=0
cd "$BV_BUILD"
ctest -j"$(nproc)" --output-on-failure --timeout 300
