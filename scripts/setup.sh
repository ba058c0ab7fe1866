#!/usr/bin/env bash
# Installs the Debian packages the build needs; quick when they are all present.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang
          # clang's sanitizer and fuzzer runtimes (only recommended by clang, so named here)
          libclang-rt-14-dev
          nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
          # the local HTTP server of the tests of what the game sends
          libcpp-httplib-dev
          # the desktop backend: window, OpenGL, PNG, text, sound, and its test on a virtual display
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
          xvfb xauth libgl1-mesa-dri
          # scripts/make-sounds.py and scripts/make-icons.py
          python3
          # the linker the build uses when present
          lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
