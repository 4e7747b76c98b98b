"""Type stubs of the compiled module; import everything from `phonetize`."""

import enum
import os
from typing import AnyStr, Generic, Iterable, Union, overload

__version__: str

DICTIONARY_END: str
"""The last line of every dictionary: 'sil\\t[]\\tsil\\n'."""

_Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]

class EntryKind(enum.Enum):
    """What became of an entry."""

    TRANSCRIBED = "transcribed"
    """phrase, phones and dictionary_line are filled in."""
    SET_ASIDE = "set_aside"
    """Two or more '+' and no '-', or a word without a vowel that cannot stand
    alone: phonetize writes such entries to st.txt."""
    EMPTY = "empty"
    """Nothing but blanks, tabs and line feeds: skipped."""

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
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class Transcriber:
    """Transcribes the entries of a stressed Russian word list as the
    phonetize program does.

    The options of the transcription are keyword-only arguments; an unknown
    one raises TypeError.  phrases=True transcribes an entry with two or more
    '+' and no '-' as a phrase whose marked words each keep their stress
    (phonetize --phrases) instead of setting it aside.  Picklable (sent as its
    options); holds no state shared with anything else.
    """

    def __init__(self, *, phrases: bool = False) -> None: ...
    @overload
    def transcribe(self, entry: str) -> Transcription[str]: ...
    @overload
    def transcribe(self, entry: bytes) -> Transcription[bytes]: ...
    @overload
    def transcribe_many(self, entries: Iterable[str], threads: int | None = None) -> list[Transcription[str]]: ...
    @overload
    def transcribe_many(
        self, entries: Iterable[bytes], threads: int | None = None
    ) -> list[Transcription[bytes]]: ...
    @overload
    def transcribe_many(
        self, entries: Iterable[str | bytes], threads: int | None = None
    ) -> list[Transcription[str] | Transcription[bytes]]: ...
    def write_dictionary(
        self,
        entries: Iterable[str | bytes],
        dictionary: _Path,
        set_aside: _Path,
        *,
        encoding: str = "cp1251",
        threads: int | None = None,
    ) -> int: ...
