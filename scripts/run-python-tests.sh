#!/usr/bin/env bash
# scripts/run-python-tests.sh [--sanitize]: makes a fresh virtual environment
# with Debian's Python, installs the package from the checkout into it
# (warnings as errors) and runs the Python tests against phonetize and the
# word-list generator, which it first builds in build/gcc (unless
# PHONETIZE_BIN and MAKE_WORDLIST_BIN name them).  With --sanitize the
# extension is built with AddressSanitizer and UndefinedBehaviorSanitizer and
# Python runs with the sanitizer runtime preloaded.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench python
venv=$root/build/python-venv
run_env=()
if [ "${1:-}" = "--sanitize" ]; then
  venv=$root/build/python-asan-venv
  # Python's own allocations live until exit: leaks are not looked for.
  # libstdc++ is preloaded too, so that the runtime finds the C++ exception
  # machinery it intercepts (Python itself does not load it).
  run_env=("LD_PRELOAD=$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libstdc++.so)"
           ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1)
fi
if [ -z "${PHONETIZE_BIN:-}" ] || [ -z "${MAKE_WORDLIST_BIN:-}" ]; then
  bash "$root/scripts/build.sh" gcc phonetize make_wordlist
fi
export PHONETIZE_BIN=${PHONETIZE_BIN:-$root/build/gcc/phonetize/phonetize}
export MAKE_WORDLIST_BIN=${MAKE_WORDLIST_BIN:-$root/build/gcc/bench/make_wordlist}

"$root/scripts/python-venv.sh" "$venv" "$@"

# Away from the checkout, so that the installed package is the one imported.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
env "${run_env[@]}" "$venv/bin/python" -m pytest -p no:cacheprovider -q -rfEs "$root/tests/python" || status=$?
if [ "$status" -eq 5 ]; then
  echo "pytest collected no tests from tests/python" >&2
  exit 1
fi
exit "$status"
