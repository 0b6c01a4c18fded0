#!/usr/bin/env bash
# Builds the system and runs it.
#   ./build.sh main   release build, then the main scenario on the host stand-in
#   ./build.sh test   the format check of every tracked source, the check that numbers enter
#                     only through the gate (tools/check_gate.sh), a build with
#                     AddressSanitizer and UndefinedBehaviorSanitizer, then every test
set -euo pipefail
cd "$(dirname "$0")"

need_packages() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v g++ >/dev/null || missing+=(g++)
  [ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  [ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
  [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
  command -v clang-format >/dev/null || missing+=(clang-format)
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)
case "${1:-}" in
  main)
    need_packages
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKVI_TESTS=OFF >/dev/null
    cmake --build build -j"$jobs"
    ./build/bin/kvihost examples/main.scn
    ;;
  test)
    need_packages
    # Every tracked source as .clang-format lays it out; `clang-format -i <file>` mends one.
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    # Numbers, dates and fixed-width texts are read only through common/gate.h.
    tools/check_gate.sh
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKVI_SANITIZE=ON >/dev/null
    cmake --build build-test -j"$jobs"
    ctest --test-dir build-test --output-on-failure -j"$jobs"
    ;;
  *)
    echo "Aufruf: ./build.sh main | test" >&2
    exit 2
    ;;
esac
