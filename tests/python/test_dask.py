"""The README's dask.bag example, on Dask's local schedulers, gives the
program's dictionary."""

import dask
import dask.bag as db
import phonetize
import pytest
from support import SAMPLES, lines_of, text_of

transcriber = phonetize.Transcriber()


def dictionary_lines(entries):
    return [t.dictionary_line for t in transcriber.transcribe_many(entries, threads=1)]


def set_aside(entries):
    return [t.entry for t in transcriber.transcribe_many(entries, threads=1) if t.kind is phonetize.EntryKind.SET_ASIDE]


@pytest.mark.parametrize("scheduler", ["processes", "threads"])
def test_the_dask_example_gives_the_programs_dictionary(tmp_path, program, generated_list, scheduler):
    word_list = (SAMPLES / "words.txt").read_bytes() + b"\n".join(generated_list.split(b"\n")[:3000]) + b"\n"
    for i, part in enumerate(range(0, 3031, 800)):
        (tmp_path / f"words-{i}.txt").write_bytes(b"".join(lines_of(word_list)[part : part + 800]))
    with dask.config.set(scheduler=scheduler, num_workers=2):
        lines = db.read_text(str(tmp_path / "words-*.txt"), encoding="cp1251")
        dictionary = "".join(lines.map_partitions(dictionary_lines).compute()) + phonetize.DICTIONARY_END
        put_aside = "".join(e + "\n" for e in lines.map_partitions(set_aside).compute())
    expected_dictionary, expected_set_aside = program.run(word_list)
    assert dictionary == text_of(expected_dictionary)
    assert put_aside == text_of(expected_set_aside)
