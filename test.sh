#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test. ctest options pass through.
set -euo pipefail
cd "$(dirname "$0")"
source Scripts/setup.sh
quillark_install_packages
quillark_build default
quillark_ctest default "$@"
