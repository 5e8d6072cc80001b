#!/usr/bin/env bash
# As root, makes the Wine prefix in which the end-to-end runs as `nobody` start the
# exes: nobody's home QUORVANE_WINE_NOBODY_HOME with the prefix at .wine in it, made by
# wine_prefix.sh run as nobody, whose wineserver stays up until `wine_prefix_nobody.sh
# stop` ends it and removes the home. Tests that are not root run as themselves and
# need none of it.
set -euo pipefail
: "${QUORVANE_WINE_NOBODY_HOME:?QUORVANE_WINE_NOBODY_HOME must name the home of nobody}"
[ "$(id -u)" = 0 ] || exit 0
home=$QUORVANE_WINE_NOBODY_HOME
here=$(dirname "$(readlink -f "$0")")

# wine_prefix.sh as nobody, in nobody's home, with the settings the harness gives
# nobody's runs (e2e/program.cc, nobody_wine_environment); root's own XDG folders left
# out, so that Wine keeps its files in that home.
as_nobody() {
  (cd / && setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    -u XDG_RUNTIME_DIR HOME="$home" WINEPREFIX="$home/.wine" USER=nobody \
    LOGNAME=nobody bash "$here/wine_prefix.sh" "$@")
}

# A server left by a run that was stopped is ended before its home goes.
[ -d "$home/.wine" ] && as_nobody stop
rm -rf "$home"
[ "${1:-}" = stop ] && exit 0
mkdir -m 0755 "$home"
chown 65534:65534 "$home"
as_nobody
