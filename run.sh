#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the headless host on the default content.
# Host options pass through, e.g. ./run.sh -frames=120 -saveddir=/tmp/saved
set -euo pipefail
cd "$(dirname "$0")"
source Scripts/setup.sh
quillark_install_packages
quillark_build default
exec build/default/bin/quillark -contentdir="$PWD/Content" "$@"
