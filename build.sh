#!/bin/sh
# Sets up a Debian 12 machine, builds Varnel, then starts it (./build.sh run), runs the test
# suite (./build.sh test) or stops there (./build.sh build). Extra arguments after "test" go to
# ctest.
set -eu

cd "$(dirname "$0")"
what=${1:-run}
[ $# -gt 0 ] && shift

packages="cmake make g++ pkg-config qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
libqt6sql6-sqlite libgl-dev sqlite3 libsqlite3-dev fonts-liberation2 fonts-dejavu-core hamradio-files poppler-utils \
glabels-data xvfb libxcb1-dev desktop-file-utils shared-mime-info openssl"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WERROR=$werror
cmake --build build -j "$(nproc)"

case "$what" in
build)
    ;;
run)
    if [ -x build/bin/varnel ]; then
        exec build/bin/varnel "$@"
    fi
    echo "Built; the application itself is not part of this build yet."
    ;;
test)
    cd build
    exec ctest --output-on-failure -j "$(nproc)" "$@"
    ;;
*)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
