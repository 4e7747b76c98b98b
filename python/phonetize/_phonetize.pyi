"""Type stubs of the compiled module; import everything from `phonetize`."""

import enum
import os
from typing import AnyStr, Generic, Iterable, Literal, NamedTuple, Union, overload

__version__: str

DICTIONARY_END: str
"""The last line of every dictionary: 'sil\\t[]\\tsil\\n'."""

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_Unmappable = Literal["raise", "set_aside"]

class EntryKind(enum.Enum):
    """What became of an entry."""

    TRANSCRIBED = "transcribed"
    """phrase, phones and dictionary_line are filled in."""
    SET_ASIDE = "set_aside"
    """Two or more '+' and no '-', a word without a vowel that cannot stand
    alone, nothing to say, in running text a Latin word, or in running text
    (or with unmappable='set_aside') a character outside Windows-1251:
    phonetize writes such entries to st.txt."""
    EMPTY = "empty"
    """Nothing but blanks, tabs and line feeds: skipped."""

class SetAsideReason(enum.Enum):
    """Why an entry was set aside."""

    SEVERAL_STRESSES = "several stresses"
    """Two or more stress marks as written ('+' or the acute accent; not those
    a stress lexicon adds) and no '-'."""
    NO_VOWEL = "no vowel"
    """A word without a vowel that cannot stand alone ('вк')."""
    NO_PHONES = "no phones"
    """Nothing to say: only blanks, '_' and punctuation ('___', '.')."""
    LATIN_WORD = "Latin word"
    """Running text with a word in Latin script that no latin_lexicon spells
    (reason_detail: the word)."""
    NO_CP1251_FORM = "character outside Windows-1251"
    """Running text with a character that has no Windows-1251 form, or with
    unmappable='set_aside' any entry with one (reason_detail: the
    character); otherwise UnicodeEncodeError."""

class GuessReason(enum.Enum):
    """How a guessed stress was placed."""

    STEM = "stem"
    """By the stress guess, after a lexicon form sharing the word's stem (the
    evidence, with '+')."""
    ENDING = "ending"
    """By the stress guess, after the lexicon's words with the same ending
    (the evidence)."""
    FIRST_VOWEL = "first vowel"
    """On the first vowel, for want of anything better (no evidence)."""
    FREQUENT = "frequent"
    """A form the lexicon gives with two stresses, on the stress its sources
    attest most often (the evidence: '37 of 42', the count of that reading of
    the counts of all its readings)."""
    CONTEXT = "context"
    """A homograph, by a context rule (the evidence: the rule's name)."""
    YO = "yo"
    """A "ё" given by the forms sharing the word's stem, with guess_yo (the
    evidence: the related form)."""

class GuessedWord(NamedTuple, Generic[AnyStr]):
    """A word whose stress was guessed, str or bytes as its entry."""

    word: AnyStr
    """As the entry writes it, its stress marks read."""
    reason: GuessReason
    evidence: AnyStr
    """The related form (STEM), the ending (ENDING), the counts (FREQUENT),
    the rule's name (CONTEXT), or empty."""
    ambiguous: bool
    """The lexicon lists it with two stresses (a homograph)."""
    stressed: AnyStr
    """The word as it was read: lower case, '+' after the stressed vowel
    ('туда+')."""

class StressLexicon:
    """Stressed word forms, one per line, '+' after the stressed vowel (in
    UTF-8 also the acute accent U+0301), as phonetize --stress-lexicon reads
    them.  Immutable; shared by the Transcribers made with it and their
    threads; pickles as the text it was read from."""

    @staticmethod
    def load(path: _Path, encoding: str = "cp1251") -> StressLexicon:
        """Reads a lexicon file in 'cp1251' or 'utf-8'.  OSError when it cannot
        be read, ValueError for a line that is not UTF-8 in a UTF-8 lexicon."""
    @staticmethod
    def from_text(text: str | bytes, encoding: str | None = None) -> StressLexicon:
        """A lexicon held in memory: a str is text; bytes are in `encoding`
        ('cp1251' unless given)."""
    @overload
    @staticmethod
    def from_forms(forms: Iterable[str]) -> StressLexicon: ...
    @overload
    @staticmethod
    def from_forms(forms: Iterable[bytes], encoding: str | None = None) -> StressLexicon: ...
    def __len__(self) -> int:
        """The distinct forms, ambiguous ones included."""
    @property
    def ambiguous(self) -> int:
        """The forms listed with two different stresses."""
    @property
    def skipped_lines(self) -> int:
        """The lines (or forms) skipped as not one stressed word."""
    @property
    def first_skipped_line(self) -> int | None:
        """The first of them, counted from 1."""
    @property
    def encoding(self) -> str:
        """'cp1251' or 'utf-8'."""

class Transcription(Generic[AnyStr]):
    """The result of one entry: str attributes for a str entry, bytes
    (Windows-1251) for a bytes entry.  Immutable, hashable, picklable."""

    @property
    def kind(self) -> EntryKind: ...
    @property
    def entry(self) -> AnyStr:
        """The entry trimmed: the word of its dictionary line."""
    @property
    def phrase(self) -> AnyStr:
        """The phrase string, e.g. '# кафэ+ #' (empty unless transcribed)."""
    @property
    def phones(self) -> list[AnyStr]:
        """The phones, e.g. ['к', 'а', 'ф', 'э+'] (empty unless transcribed)."""
    @property
    def dictionary_line(self) -> AnyStr:
        """The dictionary line as phonetize writes it, with its line feed
        (empty unless transcribed)."""
    @property
    def reason(self) -> SetAsideReason | None:
        """Why a SET_ASIDE entry was set aside; None for the other kinds."""
    @property
    def reason_detail(self) -> AnyStr:
        """The Latin word (LATIN_WORD) or the character (NO_CP1251_FORM) the
        reason names; empty otherwise."""
    @property
    def words(self) -> AnyStr:
        """With text=True (or words=True): the words as read and stressed,
        e.g. 'брат за+йди': lower case, one blank between words, no
        punctuation, '+' after the stressed vowel of each word of two or more
        vowels.  Empty unless transcribed.  Of a prompt (transcribe_prompts),
        the words without the recording's name."""
    @property
    def guessed(self) -> list[GuessedWord[AnyStr]]:
        """With report_guessed: the words whose stress was guessed, in order."""
    @property
    def from_lexicon(self) -> int:
        """The words the stress lexicon stressed (as written or with 'ё' restored)."""
    @property
    def restored_yo(self) -> int:
        """Of those, the words whose 'ё' was restored."""
    @property
    def yo_ambiguous(self) -> int:
        """The words whose spellings with 'ё' matched two forms (left alone)."""
    @property
    def numbers_as_written(self) -> int:
        """With text=True: the numbers with a hyphen that had no reading and
        were read as written ('5-ка', '1500-летие')."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class Transcriber:
    """Transcribes the entries of a stressed Russian word list as the
    phonetize program does.

    The options of the transcription are keyword-only arguments; an unknown
    one raises TypeError.  phrases=True transcribes an entry with two or more
    '+' and no '-' as a phrase whose marked words each keep their stress
    (phonetize --phrases) instead of setting it aside.  The stress options are
    those of phonetize --stress-lexicon, --restore-yo, --stress-yo and
    --stress-guess; restore_yo and stress_guess need a stress_lexicon
    (ValueError).  stress_ambiguous ('frequent', 'first-vowel' or 'guess',
    phonetize --stress-ambiguous) says how a homograph of the lexicon is
    stressed; None takes 'frequent' for a lexicon with counts.  report_guessed fills each result's guessed list.  phones
    'ascii' or 'ipa' spells the phones by their ASCII or IPA names (phonetize
    --phones; IPA names are UTF-8 also in bytes results).  In a str
    entry the acute accent after a vowel stands for '+'.  text=True reads
    each entry as a line of running text (phonetize --text; implies phrases):
    punctuation, quotes and dashes are pauses, numbers, abbreviations and
    symbols are said as words, and each result's words holds what was read;
    latin_lexicon is the path of a UTF-8 file of 'word<TAB>spelling' lines
    for its Latin words (phonetize --latin-lexicon).  words=True fills words
    for entries in the notation too.  transcribe_prompts() and
    write_dictionary(ids=...) read the lines of a prompts file (phonetize
    --ids), or texts with their recordings' names given apart; with
    unmappable='set_aside' an entry with a character outside Windows-1251 is
    set aside instead of raising UnicodeEncodeError.  Picklable (sent as its options, a
    lexicon as its text); shares nothing that changes.
    """

    def __init__(
        self,
        *,
        phrases: bool = False,
        stress_lexicon: StressLexicon | None = None,
        stress_yo: bool = False,
        restore_yo: bool = False,
        guess_yo: bool = False,
        stress_guess: bool = False,
        stress_ambiguous: Literal["frequent", "first-vowel", "guess"] | None = None,
        report_guessed: bool = False,
        phones: Literal["notation", "ascii", "ipa"] = "notation",
        text: bool = False,
        latin_lexicon: _Path | None = None,
        words: bool = False,
    ) -> None: ...
    @overload
    def transcribe(self, entry: str, *, unmappable: _Unmappable = "raise") -> Transcription[str]: ...
    @overload
    def transcribe(self, entry: bytes, *, unmappable: _Unmappable = "raise") -> Transcription[bytes]: ...
    @overload
    def transcribe_many(
        self, entries: Iterable[str], threads: int | None = None, *, unmappable: _Unmappable = "raise"
    ) -> list[Transcription[str]]: ...
    @overload
    def transcribe_many(
        self, entries: Iterable[bytes], threads: int | None = None, *, unmappable: _Unmappable = "raise"
    ) -> list[Transcription[bytes]]: ...
    @overload
    def transcribe_many(
        self, entries: Iterable[str | bytes], threads: int | None = None, *, unmappable: _Unmappable = "raise"
    ) -> list[Transcription[str] | Transcription[bytes]]: ...
    @overload
    def transcribe_prompts(
        self,
        lines: Iterable[str],
        names: Iterable[str | bytes] | None = None,
        *,
        threads: int | None = None,
        unmappable: _Unmappable = "raise",
    ) -> list[tuple[str, Transcription[str]]]: ...
    @overload
    def transcribe_prompts(
        self,
        lines: Iterable[bytes],
        names: Iterable[str | bytes] | None = None,
        *,
        threads: int | None = None,
        unmappable: _Unmappable = "raise",
    ) -> list[tuple[bytes, Transcription[bytes]]]: ...
    def write_dictionary(
        self,
        entries: Iterable[str | bytes],
        dictionary: _Path,
        set_aside: _Path,
        *,
        encoding: str = "cp1251",
        threads: int | None = None,
        guessed: _Path | None = None,
        words: _Path | None = None,
        ids: _Path | None = None,
        names: Iterable[str | bytes] | None = None,
        unmappable: _Unmappable = "raise",
    ) -> int: ...
    def write_word_lexicon(
        self,
        entries: Iterable[str | bytes],
        path: _Path,
        *,
        encoding: str = "cp1251",
        threads: int | None = None,
    ) -> int:
        """The word lexicon of phonetize --text --word-lexicon: every word of the
        entries' words with its pronunciations alone and in its entries, one
        dictionary line each.  Needs text=True.  Returns the number of words."""
