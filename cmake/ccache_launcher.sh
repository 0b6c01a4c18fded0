#!/bin/sh
# The compiler launcher of every build folder (CMakeLists.txt names it): the compiler runs
# through the compiler cache ccache, keyed as ./build.sh keys it, so that a rebuild by
# `cmake --build` or `ninja -C` after an edit finds what the script compiled.
#   ccache_launcher.sh <source root> <compiler> <arguments...>
# KVI_CCACHE=0 in the environment, or a machine without ccache, runs the compiler alone. An
# outside CCACHE_DIR, and every other setting of ccache not named here, is kept.
root=$1
shift
if [ "${KVI_CCACHE:-1}" = 0 ] || ! command -v ccache >/dev/null 2>&1; then
  exec "$@"
fi
# Paths relative to the source root, the build folder's path left out of the key: a fresh clone
# in another folder of the machine takes what an earlier build compiled. The hashes of files are
# kept by inode, so that a header is hashed once per build and not once per source, and a miss
# takes the includes from the compiler's dependency file instead of running the preprocessor a
# second time. ccache keeps its own guard against a file changed while it compiles (an included
# file, among them every source of a batch, newer than the start of the compilation is not
# remembered), so that an edit made during a build is never served as the old object later.
CCACHE_BASEDIR=$root
CCACHE_NOHASHDIR=true
CCACHE_INODECACHE=true
CCACHE_DEPEND=true
export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_INODECACHE CCACHE_DEPEND
exec ccache "$@"
