#!/usr/bin/env bash
# bench/python_compare.sh [N] [RUNS]: builds the programs (Release) and the
# Python package, and times the package against phonetize on N generated
# entries (default 1,000,000); see bench/python_bench.py.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" libbenchmark-dev python3-dev python3-venv python3-pip python3-wheel python3-setuptools \
  python3-pybind11 pybind11-dev
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
"$root/scripts/python-venv.sh" "$root/build/python-bench-venv"
cd "$(mktemp -d)"
"$root/build/python-bench-venv/bin/python" "$root/bench/python_bench.py" \
  "$build/phonetize/phonetize" "$build/bench/make_wordlist" "${1:-1000000}" "${2:-5}"
