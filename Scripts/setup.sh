#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds the given preset. Sourced by run.sh and test.sh.
set -euo pipefail

QUILLARK_PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 clang
  zlib1g-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libqrcodegen-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev zbar-tools ccache
  libbullet-dev libcgal-dev librecast-dev libimgui-dev mold lld
  libxml2-utils librsvg2-bin libfreetype-dev fonts-dejavu-core libevdev-dev influxdb curl
)

# Checks once: the mark it exports tells the scripts started from the caller (CI's ./test.sh)
# that the packages are there.
quillark_install_packages() {
  [ -z "${QUILLARK_PACKAGES_CHECKED:-}" ] || return 0
  local missing=()
  for p in "${QUILLARK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  export QUILLARK_PACKAGES_CHECKED=1
}

quillark_build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

# Runs ctest on PRESET's build with the machine's cores as a resource: every test but the paced
# ones (Tests/CMakeLists.txt) takes a core, and the paced hosts, asleep through most of each
# frame, run beside them up to two more a core. Further arguments pass through to ctest.
quillark_ctest() {
  local preset="$1"; shift
  local cores slots
  cores="$(nproc)"
  slots="$PWD/build/$preset/CoreSlots.json"
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}]}]}\n' "$cores" >"$slots"
  ctest --preset "$preset" -j "$((cores * 3))" --resource-spec-file "$slots" "$@"
}
