#!/usr/bin/env bash
# What the benchmarks need besides the build: Google Benchmark, hyperfine,
# GNU time and eSpeak NG (the peer).  Installs only what is missing.
set -euo pipefail
packages=(libbenchmark-dev hyperfine time espeak-ng python3)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
