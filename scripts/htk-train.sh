#!/usr/bin/env bash
# Trains a first HTK monophone recogniser from a prompts file and its
# recordings, and scores it:
#
#   scripts/htk-train.sh [--align] PROMPTS WAVDIR OUTDIR
#
# PROMPTS is a Windows-1251 prompts file: per line the name of a recording,
# white space, its words with "+" after the stressed vowels ("*/t0001
# до+брое у+тро").  WAVDIR holds the recordings as NAME.wav (16-bit, 8 or
# 16 kHz); a name may hold folders ("*/spk1/t0001" is WAVDIR/spk1/t0001.wav),
# and the features keep them.  OUTDIR receives every file of the run (it is
# created if needed).
# HTK's tools must be on the PATH; phonetize, lexprep and protoclone are taken
# from the PATH, else from build/release (built there if missing).
#
# --align reads the prompts as running text and works on words: phonetize
# writes each recording's words and a word lexicon with every pronunciation a
# word took in the prompts, lexprep one utterance per recording with each
# word's first pronunciation, and after the re-estimation passes HVite
# aligns the word transcripts, choosing among the pronunciations; HERest
# goes on from that alignment (ALIGN_PASSES more passes), and the score is
# that of a loop over the words.
#
# Settings from the environment:
#   PASSES   re-estimation passes of HERest (8)
#   STATES   emitting states per model (3)
#   PROTO    the prototype HMM (samples/proto: 39 MFCC_0_D_A values)
#   HOLDOUT  0: recognise the training recordings; N: keep every N-th
#            recording out of training and score those apart as well (0)
#   ALIGN_PASSES  with --align, the passes of HERest after the alignment (2)
#   PENALTY  HVite's word insertion log probability in recognition, -p (0.0;
#            -100.0 with --align, whose loop over single words inserts short
#            words at every boundary without one)
#
# Exit status: 0 after the score, 1 on bad arguments or a failed step, 2 when
# HTK's tools are not on the PATH.
set -euo pipefail
export LC_ALL=C

me=htk-train.sh
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<EOF
Usage: $me [--align] PROMPTS WAVDIR OUTDIR
Train an HTK monophone recogniser from a prompts file (a recording's name,
white space, its stressed words; Windows-1251) and the recordings WAVDIR/NAME.wav
(8 or 16 kHz), then recognise the recordings and print HResults' score.
Every file of the run goes to OUTDIR.  HTK's tools must be on the PATH.
  --align  read the prompts as running text, train on words, and realign
           them with HVite among the pronunciations of the word lexicon
Environment: PASSES (8), STATES (3), PROTO (samples/proto), HOLDOUT (0),
ALIGN_PASSES (2, with --align), PENALTY (0.0; -100.0 with --align).
EOF
}

die() {
  echo "$me: $*" >&2
  exit 1
}

case ${1-} in
  -h | --help)
    usage
    exit 0
    ;;
esac
align=0
if [ "${1-}" = --align ]; then
  align=1
  shift
fi
if [ $# -ne 3 ]; then
  usage >&2
  exit 1
fi
prompts=$1 wavdir=$2 outdir=$3
passes=${PASSES:-8} states=${STATES:-3} holdout=${HOLDOUT:-0} align_passes=${ALIGN_PASSES:-2}
proto=${PROTO:-$root/samples/proto}
if [ "$align" -eq 1 ]; then penalty=${PENALTY:--100.0}; else penalty=${PENALTY:-0.0}; fi
{ [ -f "$prompts" ] && [ -r "$prompts" ]; } || die "cannot read the prompts file $prompts"
[ -d "$wavdir" ] || die "no folder of recordings $wavdir"
{ [ -f "$proto" ] && [ -r "$proto" ]; } || die "cannot read the prototype $proto"
for setting in "PASSES=$passes" "STATES=$states" "HOLDOUT=$holdout" "ALIGN_PASSES=$align_passes"; do
  [[ ${setting#*=} =~ ^[0-9]+$ ]] || die "$setting: give a whole number"
done
{ [ "$passes" -ge 1 ] && [ "$states" -ge 1 ]; } || die "PASSES and STATES must be 1 or more"
[[ $penalty =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || die "PENALTY=$penalty: give a number (-100.0)"
[ "$holdout" -ne 1 ] || die "HOLDOUT=1 would keep every recording out of training"

missing=()
for tool in HCopy HCompV HERest HParse HVite HResults; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$me: HTK's tools are not on the PATH (missing: ${missing[*]})." >&2
  echo "$me: build HTK and add the folder of its programs to the PATH." >&2
  exit 2
fi

# The three programs of this project: from the PATH, or else built (brought
# up to date) in build/release.
if command -v phonetize >/dev/null && command -v lexprep >/dev/null && command -v protoclone >/dev/null; then
  phonetize=$(command -v phonetize) lexprep=$(command -v lexprep) protoclone=$(command -v protoclone)
else
  echo "== building phonetize, lexprep and protoclone in build/release"
  release=$root/build/release
  [ -f "$release/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$release" >/dev/null
  phonetize=$release/phonetize/phonetize lexprep=$release/lexprep/lexprep protoclone=$release/protoclone/protoclone
fi
if [ "$align" -eq 1 ] && ! "$phonetize" --help | grep -q -- --word-lexicon; then
  die "--align needs a phonetize with --word-lexicon ($phonetize has none)"
fi

prompts=$(cd "$(dirname "$prompts")" && pwd)/$(basename "$prompts")
wavdir=$(cd "$wavdir" && pwd)
proto=$(cd "$(dirname "$proto")" && pwd)/$(basename "$proto")
mkdir -p "$outdir"
cd "$outdir"
mkdir -p log mfc

# Runs a program with its output in log/NAME.log; shows the end of the log
# when it fails.
run() {
  local name=$1
  shift
  if ! "$@" >"log/$name.log" 2>&1; then
    echo "$me: $(basename "$1") failed; the end of $PWD/log/$name.log:" >&2
    tail -n 20 "log/$name.log" >&2
    exit 1
  fi
}

echo "== dictionary, labels and grammar"
if [ "$align" -eq 1 ]; then
  # Running text: the words of each recording as read, and the lexicon of
  # those words with every pronunciation they took; the utterances are the
  # recordings, their labels the words.
  run phonetize "$phonetize" --text --ids names.txt --words transcripts.txt --word-lexicon lexicon.txt \
    --set-aside set-aside.txt "$prompts" dict.txt
  run lexprep "$lexprep" --transcripts transcripts.txt --names names.txt lexicon.txt monophones phones.mlf \
    words.mlf gram.txt
  dictionary=lexicon.txt
else
  # Entries with several stressed words are phrases; every entry keeps the
  # name of its recording, so that both MLFs name the utterances after the
  # files.
  run phonetize "$phonetize" --phrases --ids names.txt --set-aside set-aside.txt "$prompts" dict.txt
  run lexprep "$lexprep" --names names.txt dict.txt monophones phones.mlf words.mlf gram.txt
  dictionary=dict.txt
fi
grep -h 'warning:' log/phonetize.log log/lexprep.log >&2 || true
if [ -s set-aside.txt ]; then
  echo "set aside (no dictionary entry): $(wc -l <set-aside.txt) of the prompts, see $PWD/set-aside.txt"
fi

echo "== features"
rate=
: >hcopy.scp
: >all.scp
absent=0
while IFS= read -r name; do
  wav=$wavdir/$name.wav
  if [ ! -f "$wav" ]; then
    absent=$((absent + 1))
    continue
  fi
  this=$(od -An -t u4 -j 24 -N 4 "$wav" | tr -d ' ')
  if [ -z "$rate" ]; then
    rate=$this
  elif [ "$this" != "$rate" ]; then
    die "$wav is sampled at $this Hz, the recordings before it at $rate Hz"
  fi
  mkdir -p "$(dirname "mfc/$name")"
  printf '%s %s\n' "$wav" "mfc/$name.mfc" >>hcopy.scp
  printf '%s\n' "$PWD/mfc/$name.mfc" >>all.scp
done <names.txt
[ "$absent" -eq 0 ] || echo "not in $wavdir, left out: the recordings of $absent dictionary entries" >&2
[ -s all.scp ] || die "none of the recordings named in $prompts is in $wavdir"

# MFCC with energy, deltas and accelerations: 39 values every 10 ms from
# 25 ms Hamming windows.  Telephone speech (8 kHz) gets fewer filters and a
# band that ends below the Nyquist frequency.
case $rate in
  8000) chans="NUMCHANS = 20
LOFREQ = 64
HIFREQ = 3800" ;;
  16000) chans="NUMCHANS = 26" ;;
  *) die "the recordings are sampled at $rate Hz: resample them to 8000 or 16000 (sox in.wav -r 16000 out.wav)" ;;
esac
cat >hcopy.conf <<EOF
SOURCEFORMAT = WAV
TARGETKIND = MFCC_0_D_A
TARGETRATE = 100000.0
WINDOWSIZE = 250000.0
USEHAMMING = T
PREEMCOEF = 0.97
$chans
CEPLIFTER = 22
NUMCEPS = 12
EOF
# HTK writes every byte above 0x7F of a name as an octal escape unless told
# not to; Windows-1251 names stay readable in the models and the results.
printf 'TARGETKIND = MFCC_0_D_A\nNONUMESCAPES = T\n' >train.conf
run hcopy HCopy -C hcopy.conf -S hcopy.scp

if [ "$holdout" -gt 1 ]; then
  awk -v n="$holdout" 'NR % n != 0' all.scp >train.scp
  awk -v n="$holdout" 'NR % n == 0' all.scp >heldout.scp
else
  cp all.scp train.scp
fi

echo "== flat start"
# HCompV writes the prototype with the global means and variances under the
# name of its ~h macro, and the variance floors to vFloors.
hmm_name=$(sed -n 's/^~h "\(.*\)"$/\1/p' "$proto" | head -n 1)
[ -n "$hmm_name" ] || die "the prototype $proto has no ~h \"name\" line"
rm -rf hmm0
mkdir hmm0
run hcompv HCompV -C train.conf -f 0.01 -m -S train.scp -M hmm0 "$proto"
sed "s/\$/ $states/" monophones >monophones.states
run protoclone "$protoclone" "hmm0/$hmm_name" monophones.states hmm0/hmmdefs
# The first file HTK loads must open with the global options (~o) before the
# variance floor macro.
{
  sed -n '/^~h/q;p' "hmm0/$hmm_name"
  cat hmm0/vFloors
} >hmm0/macros

echo "== $passes passes of HERest"
for ((i = 1; i <= passes; i++)); do
  rm -rf "hmm$i"
  mkdir "hmm$i"
  run "herest$i" HERest -C train.conf -I phones.mlf -t 250.0 150.0 1000.0 -S train.scp \
    -H "hmm$((i - 1))/macros" -H "hmm$((i - 1))/hmmdefs" -M "hmm$i" monophones
done
final=hmm$passes

if [ "$align" -eq 1 ]; then
  echo "== alignment and $align_passes passes of HERest on it"
  # The words of each recording, each word with all its pronunciations and
  # "sil" at both ends: HVite chooses the pronunciation that fits best.  The
  # aligned phones name each recording by its feature file's full path, which
  # is how HERest looks them up; a recording HVite could not align (no path
  # survived the beam) is trained no further.
  run hvite-align HVite -C train.conf -H "$final/macros" -H "$final/hmmdefs" -S train.scp -a -m -b sil \
    -o SWT -t 250.0 -y lab -I words.mlf -i aligned.mlf "$dictionary" monophones
  sed -n 's/^"\(.*\)\.lab"$/\1.mfc/p' aligned.mlf >aligned.scp
  [ -s aligned.scp ] || die "HVite aligned none of the recordings; see $PWD/log/hvite-align.log"
  echo "aligned $(wc -l <aligned.scp) of the $(wc -l <train.scp) training recordings"
  for ((j = 1; j <= align_passes; j++)); do
    i=$((passes + j))
    rm -rf "hmm$i"
    mkdir "hmm$i"
    run "herest$i" HERest -C train.conf -I aligned.mlf -t 250.0 150.0 1000.0 -S aligned.scp \
      -H "hmm$((i - 1))/macros" -H "hmm$((i - 1))/hmmdefs" -M "hmm$i" monophones
  done
  final=hmm$((passes + align_passes))
fi

echo "== recognition"
run hparse HParse gram.txt wdnet
# HResults wants a list of the labels; the dictionary's words, as written
# (a word of the lexicon once, though it has a line per pronunciation).
if [ "$align" -eq 1 ]; then
  awk '$1 != "sil" && !seen[$1]++ { print $1 }' lexicon.txt >wordlist
else
  awk '$1 != "sil" { print $1 }' dict.txt >wordlist
fi
recognise() {
  local set=$1
  # The dictionary as phonetize wrote it: HVite needs no sorted copy.  Without
  # -l the results are named by the features' full paths, by which HResults
  # finds the reference labels; "-l '*'" would keep only the base names
  # (recordings of two folders would share one, and lose the folders).
  run "hvite-$set" HVite -C train.conf -H "$final/macros" -H "$final/hmmdefs" -S "$set.scp" \
    -i "recout-$set.mlf" -w wdnet -p "$penalty" -s 5.0 "$dictionary" monophones
  run "hresults-$set" HResults -I words.mlf wordlist "recout-$set.mlf"
}
recognise train
echo "== score on the $(wc -l <train.scp) training recordings"
cat log/hresults-train.log
if [ "$holdout" -gt 1 ] && [ -s heldout.scp ]; then
  recognise heldout
  echo "== score on the $(wc -l <heldout.scp) recordings held out of training"
  cat log/hresults-heldout.log
fi
