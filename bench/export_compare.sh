#!/usr/bin/env bash
# bench/export_compare.sh [N]: makes a dictionary of N generated entries
# (default 1,000,000) with phonetize and times, with several runs each
# (medians, hyperfine), lexprep on it and lexexport on it for each target,
# and prints the ratio of each export to lexprep and the peak resident memory.
set -euo pipefail
N=${1:-1000000}
RUNS=${RUNS:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" hyperfine time python3
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
phonetize=$build/phonetize/phonetize
lexprep=$build/lexprep/lexprep
lexexport=$build/lexexport/lexexport

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/make_wordlist" "$N" 1 > list.txt
"$phonetize" list.txt dict.txt > /dev/null
dict_lines=$(wc -l < dict.txt)

declare -A commands=(
  [lexprep]="$lexprep dict.txt mono p.mlf w.mlf g.txt"
  [kaldi]="$lexexport --kaldi dict.txt kaldi"
  [kaldi-plain-ascii]="$lexexport --kaldi --plain-words --phones=ascii dict.txt kaldi2"
  [mfa-plain]="$lexexport --mfa --plain-words --blank-words dict.txt mfa.dict"
  [sphinx-plain]="$lexexport --sphinx --plain-words dict.txt sphinx.dic sphinx.phone"
)
order=(lexprep kaldi kaldi-plain-ascii mfa-plain sphinx-plain)
args=()
for name in "${order[@]}"; do args+=(-n "$name" "${commands[$name]}"); done
hyperfine --style basic --runs "$RUNS" --warmup 1 --export-json times.json "${args[@]}" >/dev/null

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
: > peaks.txt
for name in "${order[@]}"; do
  # shellcheck disable=SC2086
  echo "$name $(peak_kb ${commands[$name]})" >> peaks.txt
done
"$lexexport" --kaldi dict.txt kaldi 2> summary.txt

python3 - "$N" "$dict_lines" <<'PY'
import json, sys
n, lines = (int(a) for a in sys.argv[1:3])
results = {r["command"]: r["median"] for r in json.load(open("times.json"))["results"]}
peaks = dict(line.split() for line in open("peaks.txt"))
print(f"entries: {n}  dictionary lines: {lines}")
print(f"{'':18} {'median s':>9} {'lines/s':>12} {'/ lexprep':>10} {'peak MB':>8}")
for name, median in results.items():
    print(f"{name:18} {median:9.3f} {lines / median:12,.0f} {median / results['lexprep']:9.2f}x "
          f"{int(peaks[name]) / 1024:8.1f}")
PY
cat summary.txt
echo "cores: $(nproc)  ($(uname -m), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'))"
echo "reproduce: bench/export_compare.sh $N  (RUNS=$RUNS)"
