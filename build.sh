#!/usr/bin/env bash
# Builds the system and runs it.
#   ./build.sh main   release build, then the main scenario on the host stand-in against its
#                     golden file; the last line says whether the output is the golden one
#   ./build.sh test   the format check of every tracked source, the check that numbers enter
#                     only through the gate (tools/check_gate.sh), the check of the documents
#                     (tools/check_docs.sh), the check of docs/taken_once.md against the
#                     declarations (tools/check_taken_once.sh), the check of every mode's
#                     items in docs/items (tools/mode_items.pl), the release build of `main`
#                     (whose host runs the explorer's variants), a build with AddressSanitizer and
#                     UndefinedBehaviorSanitizer, then every test (the office database's on both
#                     of its stores, every scenario also on a throwaway PostgreSQL cluster)
# Both compile through the compiler cache ccache, keyed by the launcher that the build folder
# names (cmake/ccache_launcher.sh), so that `cmake --build` keys alike; KVI_CCACHE=0 ./build.sh ...
# builds without it.
# KVI_JOBS=N ./build.sh main|test runs at most N jobs at once in the build, the tests and the other
# parallel steps (default: the processors), for a machine shared with others.
set -euo pipefail
cd "$(dirname "$0")"

use_cache=1
[ "${KVI_CCACHE:-1}" = 0 ] && use_cache=0

need_packages() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  command -v g++ >/dev/null || missing+=(g++)
  [ "$use_cache" = 0 ] || command -v ccache >/dev/null || missing+=(ccache)
  [ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
  # The office database on a server: libpq to build, and the server for the tests' throwaway
  # clusters (tools/test_server.sh).
  [ -f /usr/include/postgresql/libpq-fe.h ] || missing+=(libpq-dev)
  command -v initdb >/dev/null || ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 ||
    missing+=(postgresql)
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

# configure <build folder> <cmake options...>: a folder that another generator made is made
# afresh, since CMake can not switch the generator of a folder.
configure() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

jobs=${KVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "KVI_JOBS muss eine Zahl ab 1 sein, nicht \"$jobs\"." >&2
  exit 2
fi
case "${1:-}" in
  main)
    need_packages
    configure build -DCMAKE_BUILD_TYPE=Release -DKVI_TESTS=OFF
    cmake --build build -j"$jobs"
    # kvihost says in one line that the output is the golden one; otherwise it shows the first
    # line that differs, and this line closes the command.
    if ! ./build/bin/kvihost --expect examples/main.out examples/main.scn; then
      echo "./build.sh main: examples/main.scn gibt NICHT die Sollausgabe examples/main.out aus" \
        "(erste Abweichung oben; ganz: build/bin/kvihost examples/main.scn)." >&2
      exit 1
    fi
    ;;
  test)
    need_packages
    # Every source of the working tree (tracked, or not known to git yet) as .clang-format lays
    # it out; `clang-format -i <file>` mends one.
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -zu |
      xargs -0 -n 50 -P "$jobs" clang-format --dry-run --Werror
    # Numbers, dates and fixed-width texts are read only through common/gate.h, mask and record
    # fields included.
    tools/check_gate.sh --streng
    # Every scenario in the index of docs/scenarios.md, every benchmark on docs/benchmarks.md, no
    # link of the documents that leaves the repository or points to nothing.
    tools/check_docs.sh
    # Every call declared to take once has its row in docs/taken_once.md, and the document names
    # no call as taking once that is declared otherwise.
    tools/check_taken_once.sh
    # Every mode's items are described above its handler, and docs/items/ and the mode tables'
    # links are made from those comments as they stand.
    perl tools/mode_items.pl --check
    # The deliverables reach the office database through the record layer (common/record.h,
    # common/record_access.h); only platform/, common/, the host and tests call the engine itself.
    if git grep --untracked -nE 'KVI_isamkavi[[:space:]]*\(|[.>]Engine\(\)' -- '*.cpp' '*.h' ':!platform/' \
      ':!common/' ':!host/' ':!*_test.cpp' ':!*_bench.cpp' ':!*/testing/*' ':!*testing.h'; then
      echo "Diese Stellen rufen die Datenbank am Satz vorbei auf (common/record.h nehmen)." >&2
      exit 1
    fi
    # The release build of `main`: the explorer's variants and the scenarios of its findings run
    # in its host, where a copy of the process costs about a quarter of a sanitized one's; every
    # example and every other test runs in the sanitized build below.
    configure build -DCMAKE_BUILD_TYPE=Release -DKVI_TESTS=OFF
    cmake --build build -j"$jobs"
    # The benchmarks are built by `main` (optimised, where their figures mean something).
    configure build-test -DCMAKE_BUILD_TYPE=Debug -DKVI_SANITIZE=ON -DKVI_BENCHMARKS=OFF \
      -DKVI_EXPLORE_BUILD="$PWD/build"
    cmake --build build-test -j"$jobs"
    # CTest starts the throwaway PostgreSQL clusters of the tests on a server before the first
    # test that needs one and stops them after the last; should ctest itself be stopped, they
    # are stopped here.
    trap 'tools/test_server.sh stop build-test/test_server.state;
          tools/test_server.sh stop build-test/load_server.state' EXIT
    # Every call the tests and scenarios make is recorded with whether it was kept and what it
    # wrote on (the reach).
    rm -rf build-test/reach && mkdir -p build-test/reach
    KVI_REACH_LOG="$PWD/build-test/reach" ctest --test-dir build-test --output-on-failure -j"$jobs"
    # The mask functions and modes that no scenario reaches by what ran: a mode that writes and
    # that no scenario reaches, or one that takes and that no scenario call shows writing, fails
    # the command.
    tools/modes_unreached.sh --quiet build-test/reach
    ;;
  *)
    echo "Aufruf: ./build.sh main | test" >&2
    exit 2
    ;;
esac
