#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds a small program against the
# installed package and checks that it writes what phonetize writes.
set -euo pipefail
build=$1 consumer=$2 samples=$3 compiler=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for page in phonetize lexprep protoclone lexexport; do
  test -f "$scratch/prefix/share/man/man1/$page.1"
  test -x "$scratch/prefix/bin/$page"
done
cmake -S "$consumer" -B "$scratch/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
cd "$scratch"
"$scratch/prefix/bin/phonetize" "$samples/words.txt" program.dic >/dev/null
"$scratch/consumer/consumer" < "$samples/words.txt" > consumer.dic
cmp program.dic consumer.dic
echo "installed package builds and matches the program"
