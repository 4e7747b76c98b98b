#!/usr/bin/env python3
"""bench/stress_in_text.py SENTENCES WORDS REPORT LEXICON [KINDS_LEXICON]: how many words of
real sentences `phonetize --text` stresses right, and where each stress came
from.

SENTENCES holds lines TEXT<TAB>EXPECTED (UTF-8): the text as written and the
words a Russian speaker says, as `--words` writes them ("+" after the stressed
vowel of each word of two or more vowels, "ё" where it is said, a hyphenated
word as one word, numbers as their words).  WORDS is the `--words` file of the
run on the texts (a line each), REPORT its `--guessed` file, LEXICON the
stress lexicon it used (UTF-8; a tab and a count may follow a form).
KINDS_LEXICON, if given, is the lexicon that tells the kinds of difficulty
(a homograph, a word not in the lexicon) instead of LEXICON, so that runs on
two lexicons are judged on the same words.

The words of a line are paired with the expected ones by their letters ("+"
left out, "ё" read as "е"); a word read otherwise (a number said in another
case, a symbol left unsaid) pairs with nothing and is listed apart, not
counted.  A word of two or more vowels is counted; a word of one vowel only
for its "ё" ("все" and "всё").

The source of a word's stress:
  lexicon      the lexicon gave it (a word the report does not list)
  ё            the lexicon gave it through a restored "ё" (the word gained a
               "ё" that the text does not write)
  yo           the "ё" guess (--guess-yo) gave its "ё"
  frequent     a homograph, the reading its sources attest most often
  context      a homograph, the reading a context rule chose
  stem, ending the stress guess, from a related form or from the ending
  first vowel  the first-vowel rule
  (a guess or the first-vowel rule for a form the lexicon lists with two
  stresses is counted apart, as "stem, homograph" and so on)
  spoken       a word the text stage said for a number, a symbol or an
               abbreviation (not written in the text as such)
  marked       the writer marked the stress in the text
The report is read in both of its layouts: WORD<TAB>REASON EVIDENCE (one line
per distinct word) and WORD<TAB>STRESSED FORM<TAB>REASON<TAB>EVIDENCE (a line
per reading, so a homograph read two ways in two places has two lines).
"""
import collections
import difflib
import re
import sys

VOWELS = set("аеёиоуыэюя")
PARTICLES = ("нибудь", "либо", "то", "ка", "таки")
REASONS = ("stem", "ending", "first vowel", "frequent", "context", "yo")
GUESSES = ("stem", "ending", "first vowel")
SOURCES = ("lexicon", "ё", "yo", "frequent", "context") + tuple(f"{g}, homograph" for g in GUESSES) + GUESSES + (
    "spoken", "marked")
# The kinds of difficulty a word may have, in the order they are printed.
KINDS = ("homograph", "ё written е", "hyphenated", "capitals", "not in the lexicon", "number or symbol", "none of these")
# Latin letters that look like Cyrillic ones, as the text stage reads them.
LOOKALIKES = str.maketrans("aeopcxykmAEOPCXYKMTBH", "аеорсхукмАЕОРСХУКМТВН")


def key(word):
    """A word's letters: lower case, without stress marks, "ё" as "е"."""
    return word.lower().replace("+", "").replace("\u0301", "").replace("ё", "е")


def vowels(word):
    return sum(c in VOWELS for c in word.lower())


def plain_stress(word):
    """The stress alone: the word with "ё" read as "е" (its "+" kept)."""
    return word.replace("ё", "е")


def read_report(path):
    """word -> [(stressed form or None, reason, evidence)], in order."""
    report = collections.defaultdict(list)
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3 and fields[2] in REASONS:
                word, stressed, reason = fields[0], fields[1], fields[2]
                evidence = fields[3] if len(fields) > 3 else ""
            elif len(fields) == 2:
                word, stressed = fields[0], None
                reason = next((r for r in REASONS if fields[1] == r or fields[1].startswith(r + " ")), fields[1])
                evidence = fields[1][len(reason):].strip()
            else:
                continue
            report[key(word)].append((stressed, reason, evidence))
    return report


def read_lexicon(path):
    """key -> the set of stressed spellings the lexicon gives for it, with
    their "ё" ("все" -> {"все+", "всё+"})."""
    stresses = collections.defaultdict(set)
    with open(path, encoding="utf-8") as f:
        for line in f:
            form = line.split("\t")[0].strip().lower()
            if form:
                stresses[key(form)].add(form)
    return stresses


def lexicon_stresses(word, lexicon):
    """The stresses the lexicon gives for the spelling of `word` ("ё" and
    "е" told apart)."""
    letters = word.replace("+", "")
    return {s for s in lexicon.get(key(word), ()) if s.replace("+", "") == letters}


def text_tokens(text):
    """The words of a text: (key, as written)."""
    text = text.translate(LOOKALIKES)
    return [(key(t), t) for t in re.findall(r"[а-яёА-ЯЁ\u0301+]+(?:-[а-яёА-ЯЁ\u0301+]+)*", text)]


def reason_of(report, word, got):
    """The report's (reason, evidence) for `got` (the word as read), or None."""
    entries = report.get(word)
    if not entries:
        return None
    for stressed, reason, evidence in entries:
        if stressed is not None and stressed.lower() == got:
            return reason, evidence
    return entries[0][1], entries[0][2]


def source_of(got, tokens, report, lexicon):
    """Where the stress of `got` came from, and the report's evidence."""
    k = key(got)
    written = [t for tk, t in tokens if tk == k]
    if not written:
        # A hyphenated word the text writes apart, or a word of a number.
        if "-" not in k or not all(any(tk == part for tk, _ in tokens) for part in k.split("-")):
            return "spoken", ""
    if any("+" in t or "\u0301" in t for t in written):
        return "marked", ""
    found = reason_of(report, k, got)
    if found is None and "-" in k:
        for part, part_got in zip(k.split("-"), got.split("-")):
            found = reason_of(report, part, part_got)
            if found:
                break
    if found is not None:
        reason, evidence = found
        if reason in GUESSES and len(lexicon_stresses(got, lexicon)) > 1:
            return f"{reason}, homograph", evidence
        return reason, evidence
    if "ё" in got and not any("ё" in t.lower() for t in written):
        return "ё", ""
    return "lexicon", ""


def is_homograph(word, lexicon):
    """A form the lexicon lists with two stresses, or one whose spellings
    with "е" and with "ё" are both words (все, всё)."""
    spellings = lexicon.get(key(word), ())
    return len(lexicon_stresses(word, lexicon)) > 1 or len({s.replace("+", "") for s in spellings}) > 1


def cause_of(expected, got, source, lexicon, capitals):
    """Why a word was read otherwise, for the review."""
    k = key(got)
    if key(expected) in capitals:
        return "capitals"
    if plain_stress(expected) == plain_stress(got):
        spellings = {s.replace("+", "") for s in lexicon.get(k, ())}
        if expected.replace("+", "") in spellings and got.replace("+", "") in spellings:
            return "homograph (е/ё)"
        if "ё" in expected and "ё" not in got:
            return "ё missing"
        return "ё wrong"
    if "-" in k and k.split("-")[-1] in PARTICLES:
        return "particle"
    if source in ("frequent", "context") or source.endswith("homograph") or len(lexicon_stresses(got, lexicon)) > 1:
        return "homograph"
    if "ё" in expected and "ё" not in got:
        return "ё missing"
    if source in ("lexicon", "ё"):
        return "lexicon slip"
    if source in GUESSES:
        return "guess wrong" if not lexicon_stresses(got, lexicon) else "guess over the lexicon"
    return source


def kinds_of(expected, source, written, lexicon, capitals):
    """The difficulties a word of the set has: a homograph, a "ё" the text
    writes "е", a hyphenated word, a word in capitals, a word the lexicon
    does not hold, a word said for a number or a symbol; "none of these"."""
    k = key(expected)
    if source == "spoken":
        return ["number or symbol"]
    kinds = []
    if is_homograph(expected, lexicon):
        kinds.append("homograph")
    if "ё" in expected and not any("ё" in t.lower() for t in written):
        kinds.append("ё written е")
    if "-" in k:
        kinds.append("hyphenated")
    if k in capitals:
        kinds.append("capitals")
    if k not in lexicon and not ("-" in k and all(part in lexicon for part in k.split("-"))):
        kinds.append("not in the lexicon")
    return kinds or ["none of these"]


def percent(part, whole):
    return f"{100.0 * part / whole:5.1f} %" if whole else "    -  "


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__.splitlines()[0])
    sentences_path, words_path, report_path, lexicon_path = sys.argv[1:5]
    with open(sentences_path, encoding="utf-8") as f:
        sentences = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    with open(words_path, encoding="utf-8") as f:
        words = [line.rstrip("\n") for line in f]
    if len(words) < len(sentences):
        sys.exit(f"stress_in_text: {words_path} has {len(words)} lines for {len(sentences)} sentences")
    report = read_report(report_path)
    lexicon = read_lexicon(lexicon_path)
    kinds_lexicon = read_lexicon(sys.argv[5]) if len(sys.argv) == 6 else lexicon

    counted = collections.Counter()       # source -> words of two or more vowels
    stress_right = collections.Counter()  # source -> stress right ("ё" aside)
    all_right = collections.Counter()     # source -> stress and "ё" right
    yo_expected = yo_given = yo_wrongly = 0
    one_vowel = collections.Counter()        # source -> words of one vowel
    one_vowel_right = collections.Counter()  # source -> with their "ё" right
    wrong = []       # (cause, line, expected, got, source)
    homographs = collections.defaultdict(collections.Counter)  # word -> (source, right) -> n
    rules = collections.Counter()  # (context rule, right) -> n
    by_kind = collections.Counter()  # kind -> words
    by_kind_right = collections.Counter()  # kind -> read right, "ё" included
    read_otherwise = []
    for number, (text, expected_line) in enumerate(sentences, 1):
        tokens = text_tokens(text)
        capitals = {tk for tk, t in tokens if len(t) > 1 and t.isupper()}
        expected = expected_line.split()
        got = words[number - 1].split()
        matcher = difflib.SequenceMatcher(None, [key(w) for w in expected], [key(w) for w in got], autojunk=False)
        for tag, e0, e1, g0, g1 in matcher.get_opcodes():
            if tag != "equal":
                read_otherwise.append((number, " ".join(expected[e0:e1]), " ".join(got[g0:g1])))
                continue
            for e, g in zip(expected[e0:e1], got[g0:g1]):
                source, evidence = source_of(g, tokens, report, lexicon)
                if source in ("frequent", "context") or is_homograph(e, lexicon):
                    homographs[key(e)][source, e == g] += 1
                if source == "context":
                    rules[evidence, e == g] += 1
                # A word of one vowel counts here only where its "ё" is in question.
                written = [t for tk, t in tokens if tk == key(e)]
                for kind in kinds_of(e, source, written, kinds_lexicon, capitals):
                    if vowels(e) >= 2 or kind in ("homograph", "ё written е"):
                        by_kind[kind] += 1
                        by_kind_right[kind] += e == g
                if "ё" in e:
                    yo_expected += 1
                    yo_given += "ё" in g
                elif "ё" in g:
                    yo_wrongly += 1
                if vowels(e) < 2:
                    source = "given" if source == "lexicon" else source
                    if e != g:
                        wrong.append(("homograph (е/ё)" if key(e) == key(g) else "one vowel", number, e, g, source))
                    one_vowel[source] += 1
                    one_vowel_right[source] += e == g
                    continue
                counted[source] += 1
                stress_right[source] += plain_stress(e) == plain_stress(g)
                all_right[source] += e == g
                if e != g:
                    wrong.append((cause_of(e, g, source, lexicon, capitals), number, e, g, source))

    total = sum(counted.values())
    print(f"{len(sentences)} sentences; words of two or more vowels: {total}")
    print(f"{'source':<24}{'words':>7}{'share':>9}{'stress right':>16}{'and ё right':>16}")
    for source in SOURCES:
        if counted[source]:
            print(f"{source:<24}{counted[source]:>7}{percent(counted[source], total):>9}"
                  f"{stress_right[source]:>7} {percent(stress_right[source], counted[source])}"
                  f"{all_right[source]:>7} {percent(all_right[source], counted[source])}")
    right, both = sum(stress_right.values()), sum(all_right.values())
    print(f"{'all':<24}{total:>7}{'':>9}{right:>7} {percent(right, total)}{both:>7} {percent(both, total)}")
    # The words of numbers and symbols are the text stage's, not a stress
    # source's: the figure without them.
    n = total - counted["spoken"]
    right -= stress_right["spoken"]
    both -= all_right["spoken"]
    print(f"{'all but spoken':<24}{n:>7}{'':>9}{right:>7} {percent(right, n)}{both:>7} {percent(both, n)}")
    n, right = sum(one_vowel.values()), sum(one_vowel_right.values())
    by_source = "; ".join(f"{source} {one_vowel_right[source]} of {one_vowel[source]}"
                          for source in ("given",) + SOURCES if one_vowel[source])
    print(f"words of one vowel: {n}, with their ё right: {right} ({percent(right, n).strip()}; {by_source})")
    print(f"words said with ё: {yo_expected}, read with it: {yo_given} ({percent(yo_given, yo_expected).strip()}); "
          f"words given a ё they do not have: {yo_wrongly}")

    print("\nby kind of difficulty (words of two or more vowels; of one vowel only where its ё is in question;")
    print("a word may be of several kinds): words, read right with their ё")
    for kind in KINDS:
        if by_kind[kind]:
            print(f"  {kind:<22}{by_kind[kind]:>6}{by_kind_right[kind]:>7} {percent(by_kind_right[kind], by_kind[kind])}")

    print("\nhomographs, by word: read right of seen (by source)")
    for word, seen in sorted(homographs.items(), key=lambda item: (-sum(item[1].values()), item[0])):
        sources = sorted({source for source, _ in seen}, key=lambda source: (source not in SOURCES, source))
        detail = ", ".join(f"{source} {seen[source, True]} of {seen[source, True] + seen[source, False]}"
                           for source in sources)
        print(f"  {word}: {sum(n for (_, right), n in seen.items() if right)} of {sum(seen.values())} ({detail})")
    if rules:
        print("context rules, by the name the report gives: read right of chosen")
        for name in sorted({name for name, _ in rules}):
            print(f"  {name or '-'}: {rules[name, True]} of {rules[name, True] + rules[name, False]}")

    causes = collections.Counter(cause for cause, *_ in wrong)
    print(f"\nwords read with another stress or ё: {len(wrong)}")
    for cause, n in causes.most_common():
        print(f"  {cause}: {n}")
        for c, number, e, g, source in wrong:
            if c == cause:
                print(f"    line {number}: {e} (read {g}, {source})")
    if read_otherwise:
        print(f"\nwords read otherwise, not counted: {len(read_otherwise)}")
        for number, e, g in read_otherwise:
            print(f"  line {number}: {e or '-'} (read {g or '-'})")


if __name__ == "__main__":
    main()
