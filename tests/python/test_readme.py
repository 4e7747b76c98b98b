"""The examples of the Python package run as they stand: each ```pycon
block of the README's section "The Python package" is a doctest, run in an
empty folder (the files its prompts example writes are the program's), and
so are the examples of the package's docstring."""

import doctest
import os
import re
import subprocess

from support import ROOT


def python_section_blocks():
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## The Python package\n", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"^```pycon\n(.*?)^```$", section, flags=re.M | re.S)


def test_the_pycon_examples_run(tmp_path, phonetize_bin, monkeypatch):
    blocks = python_section_blocks()
    assert blocks, "no pycon block in the README's Python section"
    monkeypatch.chdir(tmp_path)
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    for i, block in enumerate(blocks):
        test = parser.get_doctest(block, {}, f"README block {i}", "README.md", 0)
        runner.run(test)
        if "prompts" in test.globs:
            # The prompts example writes what phonetize --ids writes.
            prompts = test.globs["prompts"]
            work = tmp_path / "program"
            work.mkdir()
            (work / "prompts.txt").write_text("".join(p + "\n" for p in prompts), encoding="utf-8")
            subprocess.run([phonetize_bin, "--text", "-e", "utf-8", "--ids", "ids.txt", "--words", "text",
                            "--set-aside", "st.txt", "prompts.txt", "dict.txt"],
                           cwd=work, check=True, capture_output=True)
            for name in ("dict.txt", "ids.txt", "text", "st.txt"):
                assert (tmp_path / name).read_bytes() == (work / name).read_bytes(), name
    assert runner.failures == 0, f"{runner.failures} of {runner.tries} README examples failed (see above)"


def test_the_package_docstring_examples_run():
    import phonetize

    failures, tries = doctest.testmod(phonetize, verbose=False)
    assert tries > 0 and failures == 0
