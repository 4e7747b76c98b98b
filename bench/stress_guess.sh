#!/usr/bin/env bash
# bench/stress_guess.sh: builds the stress lexicon from the installed packages
# mueller7accent-dict and festvox-ru and measures the stress guess on a
# held-out tenth of it (bench/stress_guess_heldout.cpp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" libbenchmark-dev mueller7accent-dict festvox-ru
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target stresslex stress_guess_heldout >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/stresslex/stresslex" build "$work/lexicon.txt"
echo
"$build/bench/stress_guess_heldout" "$work/lexicon.txt"
