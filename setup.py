"""Builds the Python package `phonetize` from the transcriber's own C++ sources.

The extension is compiled from common/ and phonetize/ as they stand (every
source but those of the program, phonetize/program/) and from the binding in
python/src,
so the rules have one source.  Environment variables:

  PHONETIZE_WERROR=1            treat compiler warnings as errors
  PHONETIZE_SANITIZE=address    build with AddressSanitizer and
                                UndefinedBehaviorSanitizer (run Python with
                                the sanitizer runtime preloaded)
  PHONETIZE_BUILD_JOBS=N        compile on N processes (default 4)
"""

import glob
import os
import re

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

# Relative paths: pip runs this script in the checkout.
HERE = os.path.dirname(os.path.abspath(__file__))
os.chdir(HERE)

PROGRAM_FOLDER = "phonetize/program/"


def sources():
    core = sorted(glob.glob("common/*.cpp") + glob.glob("phonetize/**/*.cpp", recursive=True))
    return [s for s in core if not s.startswith(PROGRAM_FOLDER)] + sorted(glob.glob("python/src/*.cpp"))


def headers():
    return sorted(glob.glob("common/*.h") + glob.glob("phonetize/**/*.h", recursive=True) + glob.glob("python/src/*.h"))


def version():
    with open("common/cli.h", encoding="utf-8") as header:
        return re.search(r'kVersion = "([^"]+)"', header.read()).group(1)


compile_args = ["-Wall", "-Wextra", "-Wpedantic"]
link_args = []
build_base = "build/python"
if os.environ.get("PHONETIZE_WERROR") == "1":
    compile_args.append("-Werror")
sanitize = os.environ.get("PHONETIZE_SANITIZE", "")
if sanitize:
    if sanitize != "address":
        raise SystemExit("PHONETIZE_SANITIZE: only 'address' is supported")
    flags = ["-fsanitize=address,undefined", "-fno-omit-frame-pointer", "-fno-sanitize-recover=all"]
    compile_args += flags + ["-O1", "-g"]
    link_args += flags
    build_base = "build/python-asan"
else:
    compile_args.append("-O3")  # as the programs' Release build

ParallelCompile("PHONETIZE_BUILD_JOBS", default=4).install()


class BuildExt(build_ext):
    """The programs' warnings: GCC 12's -Wrestrict reports std::string
    assignments from literals as overlapping copies (a false positive)."""

    def build_extensions(self):
        if "clang" not in os.path.basename(self.compiler.compiler_so[0]):
            for extension in self.extensions:
                extension.extra_compile_args.append("-Wno-restrict")
        super().build_extensions()


setup(
    name="phonetize",
    version=version(),
    description="Rule-based Russian letter-to-sound transcription into HTK pronunciation dictionaries",
    packages=["phonetize"],
    package_dir={"": "python"},
    package_data={"phonetize": ["py.typed", "*.pyi"]},
    ext_modules=[
        Pybind11Extension(
            "phonetize._phonetize",
            sources(),
            depends=headers(),
            include_dirs=["."],
            cxx_std=20,
            extra_compile_args=compile_args,
            extra_link_args=link_args,
        )
    ],
    cmdclass={"build_ext": BuildExt},
    options={"build": {"build_base": build_base}},
    python_requires=">=3.10",
    zip_safe=False,
)
