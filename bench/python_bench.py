"""Times the Python package against the phonetize program on one generated
word list (a benchmark, not a test).

    python bench/python_bench.py PHONETIZE MAKE_WORDLIST [N] [RUNS]

with the package installed in the running Python.  Each round runs every
case once, in turn, so that a busy machine slows them alike; the figures are
medians over RUNS rounds (default 5) on N entries (default 1,000,000):

  program          phonetize WORDLIST DICTIONARY (one thread per processor)
  transcribe_many  Transcriber().transcribe_many(entries) on the list read
                   as str, the result objects included
  ... + reading    the same, then every result's phones and dictionary line
  write_dictionary the dictionary and set-aside files, from str
  one thread       the program with -j 1, and transcribe_many(threads=1)

and one entry through transcribe(): "в_лесу+" and the mean over the first
100,000 entries of the list.
"""

import gc
import os
import statistics
import subprocess
import sys
import tempfile
import time
import timeit

import phonetize


def main():
    program, make_wordlist = sys.argv[1:3]
    n = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    work = tempfile.mkdtemp()
    words = os.path.join(work, "words.txt")
    with open(words, "wb") as out:
        subprocess.run([make_wordlist, str(n), "1"], check=True, stdout=out)
    with open(words, encoding="cp1251") as f:
        entries = f.read().splitlines()
    transcriber = phonetize.Transcriber()

    def run_program(*options):
        subprocess.run([program, *options, words, os.path.join(work, "dict.txt")], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        os.remove(os.path.join(work, "st.txt"))

    def many(threads=None, read=False):
        results = transcriber.transcribe_many(entries, threads=threads)
        if read:
            for t in results:
                t.phones
                t.dictionary_line
        return results

    cases = {
        "program": run_program,
        "transcribe_many": many,
        "transcribe_many + reading": lambda: many(read=True),
        "write_dictionary": lambda: transcriber.write_dictionary(entries, os.path.join(work, "py.txt"),
                                                                 os.path.join(work, "py-st.txt")),
        "program, one thread": lambda: run_program("-j", "1"),
        "transcribe_many, one thread": lambda: many(threads=1),
    }
    times = {name: [] for name in cases}
    for _ in range(runs):
        for name, case in cases.items():
            start = time.perf_counter()
            result = case()
            times[name].append(time.perf_counter() - start)
            del result
            gc.collect()

    median = {name: statistics.median(t) for name, t in times.items()}
    print(f"{n:,} entries, {runs} rounds, medians; {os.cpu_count()} processors")
    print(f"{'':30} {'s':>8} {'entries/s':>12} {'/ program':>10}")
    for name, seconds in median.items():
        base = median["program, one thread" if "one thread" in name else "program"]
        print(f"{name:30} {seconds:8.3f} {n / seconds:12,.0f} {seconds / base:9.2f}x")

    single = timeit.repeat(lambda: transcriber.transcribe("в_лесу+"), number=100_000, repeat=5)
    print(f"transcribe('в_лесу+'): {min(single) / 100_000 * 1e6:.2f} µs")
    sample = entries[:100_000]
    start = time.perf_counter()
    for entry in sample:
        transcriber.transcribe(entry)
    print(f"transcribe(), mean over {len(sample):,} generated entries: "
          f"{(time.perf_counter() - start) / len(sample) * 1e6:.2f} µs")


if __name__ == "__main__":
    main()
