#!/usr/bin/env bash
# scripts/python-venv.sh VENV [--sanitize]: makes VENV afresh with Debian's
# Python (which has Debian's pybind11, setuptools, pytest and dask) and
# installs the package from the checkout into it, warnings as errors.  With
# --sanitize the extension is built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
venv=$1
install_env=(PHONETIZE_WERROR=1 "PHONETIZE_BUILD_JOBS=${PHONETIZE_BUILD_JOBS:-${JOBS:-4}}")
if [ "${2:-}" = "--sanitize" ]; then install_env+=(PHONETIZE_SANITIZE=address); fi
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
cd "$root"
env "${install_env[@]}" "$venv/bin/pip" install --quiet --no-build-isolation --no-cache-dir .
