#!/usr/bin/env bash
# bench/compare.sh [N]: makes a list of N entries (default 1,000,000) and times,
# in one run, with several runs each (medians, hyperfine):
#   phonetize on the list, lexprep on its dictionary,
#   the floor: awk '{print; print}' over the list and over the dictionary,
#   eSpeak NG on the same entries (converted to UTF-8, "+" removed, "_" as a
#   blank, "." appended), on the first ESPEAK_ENTRIES of them (default 20,000;
#   its time per entry does not depend on the list's length),
# and prints entries/s, the ratios and the peak resident memory of each program
# (also for a list of 10,000 entries, to show that memory stays flat), the
# transcriber's cost per input byte from one-word entries to 400-byte phrases
# (the microbenchmark BM_TranscribeSentenceBytes), phonetize -e utf-8 on the
# list in UTF-8 against phonetize -e cp1251 on the list, and the loading of a
# stress lexicon of a million forms (bench/word_lists_bench.cpp).
set -euo pipefail
N=${1:-1000000}
ESPEAK_ENTRIES=${ESPEAK_ENTRIES:-20000}
RUNS=${RUNS:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
# Besides the build: Google Benchmark, hyperfine, GNU time and eSpeak NG.
"$root/scripts/setup.sh" libbenchmark-dev hyperfine time espeak-ng python3
build=$root/build/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
phonetize=$build/phonetize/phonetize
lexprep=$build/lexprep/lexprep

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/make_wordlist" "$N" 1 > list.txt
"$phonetize" list.txt dict.txt > /dev/null
rm -f st.txt
iconv -f cp1251 -t utf-8 list.txt > list.utf8
head -n "$ESPEAK_ENTRIES" list.txt | iconv -f cp1251 -t utf-8 | sed 's/+//g; s/_/ /g; s/$/./' > espeak.txt
espeak_n=$(wc -l < espeak.txt)
dict_lines=$(wc -l < dict.txt)

hyperfine --style basic --runs "$RUNS" --warmup 1 --export-json times.json \
  -n phonetize "$phonetize list.txt out.dic" \
  -n phonetize-cp1251 "$phonetize -e cp1251 list.txt out.dic" \
  -n phonetize-utf8 "$phonetize -e utf-8 list.utf8 out.dic" \
  -n lexprep "$lexprep dict.txt mono p.mlf w.mlf g.txt" \
  -n floor-list "awk '{print; print}' list.txt > floor1.txt" \
  -n floor-dict "awk '{print; print}' dict.txt > floor2.txt" \
  -n espeak-ng "espeak-ng -v ru -q -x -f espeak.txt > espeak.out"

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
"$build/bench/make_wordlist" 10000 1 > small.txt
"$phonetize" small.txt small.dic > /dev/null
ph_small=$(peak_kb "$phonetize" small.txt x.dic)
ph_large=$(peak_kb "$phonetize" list.txt x.dic)
lx_small=$(peak_kb "$lexprep" small.dic m p w g)
lx_large=$(peak_kb "$lexprep" dict.txt m p w g)
es_peak=$(peak_kb espeak-ng -v ru -q -x -f espeak.txt)
"$build/bench/transcribe_bench" --benchmark_filter='BM_TranscribeSentenceBytes' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json > bytes.json 2>/dev/null
"$build/bench/word_lists_bench" --benchmark_filter='BM_LoadLexicon' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep median

python3 - "$N" "$dict_lines" "$espeak_n" <<'PY'
import json, sys
n, dict_lines, espeak_n = (int(a) for a in sys.argv[1:4])
results = {r["command"]: r["median"] for r in json.load(open("times.json"))["results"]}
rate = lambda entries, name: entries / results[name]
print(f"entries: {n}  dictionary lines: {dict_lines}  eSpeak NG entries: {espeak_n}")
print(f"{'':12} {'median s':>10} {'entries/s':>14}")
for name, entries in [("phonetize", n), ("floor-list", n), ("lexprep", dict_lines),
                      ("floor-dict", dict_lines), ("espeak-ng", espeak_n)]:
    print(f"{name:12} {results[name]:10.3f} {rate(entries, name):14,.0f}")
print(f"phonetize / floor time:  {results['phonetize'] / results['floor-list']:.2f}x")
print(f"phonetize -e utf-8 / -e cp1251 time: {results['phonetize-utf8'] / results['phonetize-cp1251']:.3f}x"
      f"  (/ no option: {results['phonetize-utf8'] / results['phonetize']:.3f}x)")
print(f"lexprep / floor time:    {results['lexprep'] / results['floor-dict']:.2f}x")
print(f"phonetize / eSpeak NG speed: {rate(n, 'phonetize') / rate(espeak_n, 'espeak-ng'):,.0f}x")
per_byte = {}
for b in json.load(open("bytes.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        per_byte[int(b["run_name"].split(":")[1])] = 1e9 / b["bytes_per_second"]
print("transcribe_sentence ns per input byte: " +
      "  ".join(f"{'one word' if k == 0 else f'{k} B'}: {v:.1f}" for k, v in sorted(per_byte.items())) +
      f"  (400 B / one word: {per_byte[400] / per_byte[0]:.2f}x)")
PY
echo "peak resident memory (KB): phonetize ${ph_small} (10,000) ${ph_large} ($N); lexprep ${lx_small} (10,000) ${lx_large} ($N); eSpeak NG ${es_peak} ($espeak_n)"
echo "cores: $(nproc)  ($(uname -m), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'))"
echo "reproduce: bench/compare.sh $N  (RUNS=$RUNS ESPEAK_ENTRIES=$ESPEAK_ENTRIES)"
