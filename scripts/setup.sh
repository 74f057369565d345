#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tools need, only those missing.
set -euo pipefail

packages=(
  g++ clang clang-format libclang-rt-dev cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libglib2.0-dev libfontconfig1-dev libpng-dev libxml2-dev
  nlohmann-json3-dev
  fonts-liberation fonts-font-awesome fonts-dejavu-core
  chromium
  binutils
  libxcb1-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev libx11-data  # the X11 display; compose tables
  # the X11 display tests: a server, a person at it, screenshots, layouts, another program's clipboard,
  # a window manager
  xvfb xdotool x11-apps x11-xkb-utils xclip openbox
  locales
  libpugixml-dev  # a baseline of the site-structure benchmark only
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
