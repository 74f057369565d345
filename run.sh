#!/usr/bin/env bash
# Sets everything up, builds, then publishes a default element and draws its preview into out/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
mkdir -p out
build/bin/vendrel-host publish --out out/site
build/bin/vendrel-host preview --out out/site/preview.png
echo "Published page: $(pwd)/out/site/index.html (open it in a browser)"
echo "Design-time preview: $(pwd)/out/site/preview.png"
