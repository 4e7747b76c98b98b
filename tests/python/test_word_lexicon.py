"""Transcriber.write_word_lexicon writes the word lexicon of phonetize --text
--word-lexicon, byte for byte, in either encoding and spelling, on any
number of threads; it needs text=True."""

import subprocess
from pathlib import Path

import phonetize
import pytest

PROMPTS = Path(__file__).resolve().parents[1] / "data" / "text" / "prompts.txt"

LINES = ["В саду, с братом и к дому.", "вк", "Улыбка 😀", "Брат зайди — в вагоне!", "", "Он же сказал бы: нет."]


def program_lexicon(phonetize_bin, work, lines, *options):
    (work / "text.txt").write_bytes(b"".join(line + b"\n" for line in lines))
    subprocess.run(
        [phonetize_bin, "--text", *options, "--word-lexicon", "lexicon.txt", "--set-aside", "sa.txt", "text.txt",
         "out.dic"],
        cwd=work, check=True, capture_output=True,
    )
    return (work / "lexicon.txt").read_bytes()


@pytest.mark.parametrize("options, encoding", [((), "utf-8"), (("phones", "ascii"), "utf-8"), ((), "cp1251")])
def test_write_word_lexicon_writes_what_the_program_writes(tmp_path, phonetize_bin, options, encoding):
    lines = LINES + PROMPTS.read_text(encoding="utf-8").splitlines()
    if encoding == "cp1251":
        lines = [line for line in lines if "😀" not in line]
    keywords = dict([options]) if options else {}
    arguments = ["-e", encoding] + (["--phones", keywords["phones"]] if keywords else [])
    expected = program_lexicon(phonetize_bin, tmp_path, [line.encode(encoding) for line in lines], *arguments)
    transcriber = phonetize.Transcriber(text=True, **keywords)
    for threads in (1, 3):
        path = tmp_path / f"py-{threads}.txt"
        words = transcriber.write_word_lexicon(lines, path, encoding=encoding, threads=threads)
        assert path.read_bytes() == expected
        assert words == len({line.split(b" ")[0] for line in expected.splitlines()[:-1]})
    # bytes entries are Windows-1251 and give the same words.
    if encoding == "cp1251":
        transcriber.write_word_lexicon([line.encode("cp1251") for line in lines], tmp_path / "bytes.txt")
        assert (tmp_path / "bytes.txt").read_bytes() == expected


def test_prepositions_and_clitics_have_their_pronunciations(tmp_path):
    path = tmp_path / "lexicon.txt"
    phonetize.Transcriber(text=True).write_word_lexicon(["В саду, с братом."], path, encoding="utf-8")
    assert path.read_text(encoding="utf-8") == (
        "в \t\tв \nв \t\tф \nса+ду \t\tс а+ д у \nс \t\tс \nс \t\tз \nбра+том \tб р а+ т ъ м \n"
        + phonetize.DICTIONARY_END
    )


def test_write_word_lexicon_needs_text(tmp_path):
    with pytest.raises(ValueError, match="text=True"):
        phonetize.Transcriber().write_word_lexicon(["в саду"], tmp_path / "lexicon.txt")
    assert not (tmp_path / "lexicon.txt").exists()
