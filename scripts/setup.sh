#!/usr/bin/env bash
# scripts/setup.sh [GROUP|PACKAGE]...: installs what building and testing
# need (Debian packages) and nothing when everything is already there.  Safe
# to run any number of times; when nothing is missing it only asks dpkg once.
#
# The build tools are always installed: CMake, Ninja, g++, GoogleTest, zlib
# and strace (a test traces the programs' writes).  Each argument adds a
# group or, when it names no group, a Debian package:
#   clang   clang++ and its runtime (sanitizers, libFuzzer)
#   bench   Google Benchmark (the benchmarks and the word-list generator)
#   python  Debian's Python with pybind11, setuptools, pytest and Dask
#   all     every group: what every suite of scripts/run-tests.sh needs
set -euo pipefail

build=(cmake ninja-build g++ libgtest-dev libgmock-dev zlib1g-dev strace)
clang=(clang libclang-rt-dev)
bench=(libbenchmark-dev)
python=(python3-dev python3-venv python3-pip python3-wheel python3-setuptools python3-pybind11 pybind11-dev
        python3-pytest python3-dask)

packages=("${build[@]}")
for argument in "$@"; do
  case $argument in
    clang) packages+=("${clang[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    python) packages+=("${python[@]}") ;;
    all) packages+=("${clang[@]}" "${bench[@]}" "${python[@]}") ;;
    *) packages+=("$argument") ;;
  esac
done

# One query for all of them; a package dpkg has never heard of prints
# nothing and so counts as missing.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
  awk '$1 == "ii" { print $2 }' || true)
missing=()
for package in "${packages[@]}"; do
  if ! grep -qxF -- "$package" <<<"$installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
