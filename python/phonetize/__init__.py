"""Russian letter-to-sound transcription for HTK pronunciation dictionaries.

The entries are those of a stressed Russian word list: "+" right after the
stressed vowel, "_" between the words of a phrase, a backslash in place of
"+" for the phrase stress, "-" in hyphenated words.  The rules are the ones
of the phonetize program, compiled into this module, and every result is the
one the program gives, byte for byte.

    >>> import phonetize
    >>> t = phonetize.Transcriber().transcribe("в_лесу+")
    >>> t.phones
    ['в', "л'", 'и', 'с', 'у+']
    >>> t.dictionary_line
    "в_лесу+ \\tв л' и с у+ \\n"

A str entry gives str results (its acute accents stand for "+"); bytes are
taken as Windows-1251 and give bytes.  Transcriber.transcribe_many()
transcribes a batch on several threads, and Transcriber.write_dictionary()
writes the dictionary and the set-aside list as the program writes dict.txt
and st.txt.

Unmarked words can take their stress from a StressLexicon, from "ё", or from
a guess learned from the lexicon, and each result says which words had their
stress guessed:

    >>> lexicon = phonetize.StressLexicon.from_forms(["молоко+", "за+мок", "замо+к"])
    >>> stressed = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True)
    >>> stressed.transcribe("молоко").phones
    ['м', 'ъ', 'л', 'а', 'к', 'о+']
    >>> [w.word for w in stressed.transcribe("замок").guessed]
    ['замок']

Transcriber(text=True) reads each entry as a line of running text, as
phonetize --text does: punctuation is no phone but a pause, and the result's
words say what was read:

    >>> phonetize.Transcriber(text=True).transcribe("Брат, зайди!").words
    'брат за+йди'

Prompts, a recording's name before its words, are read as phonetize --ids
reads them, by Transcriber.transcribe_prompts() and by write_dictionary()
with ids= (and names= for the names given apart):

    >>> [(name, t.words) for name, t in phonetize.Transcriber(text=True).transcribe_prompts(["t0001 Брат, зайди!"])]
    [('t0001', 'брат за+йди')]
"""

from . import _phonetize
from ._phonetize import (
    DICTIONARY_END,
    EntryKind,
    GuessedWord,
    GuessReason,
    SetAsideReason,
    StressLexicon,
    Transcriber,
    Transcription,
    __version__,
)

__all__ = [
    "DICTIONARY_END",
    "EntryKind",
    "GuessReason",
    "GuessedWord",
    "SetAsideReason",
    "StressLexicon",
    "Transcriber",
    "Transcription",
    "__version__",
]


def _restore_transcription(*parts):
    """Makes a Transcription again when one is unpickled."""
    return _phonetize._restore(*parts)
