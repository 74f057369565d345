#!/usr/bin/env bash
# Sets everything up, builds, and publishes and previews a default element into out/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
mkdir -p out
build/bin/vendrel-host publish --out out/site
echo "Published page: $(pwd)/out/site/index.html (open it in a browser)"
