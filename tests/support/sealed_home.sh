#!/bin/sh
# Runs one test program in a home folder of its own: a fresh, empty folder
# under $BREVALO_TEST_HOMES (or the temporary folder) with every XDG folder
# and the temporary folder (TMPDIR) inside it and no session bus, removed when
# the program ends. No test reads or writes the home folder, settings, caches,
# key ring or /tmp of whoever runs it, and two runs at once never share a folder.
#
#   sealed_home.sh <program> [arguments...]
set -u
base=${BREVALO_TEST_HOMES:-${TMPDIR:-/tmp}}
mkdir -p "$base" || exit 2
home=$(mktemp -d "$base/home.XXXXXXXX") || exit 2
trap 'rm -rf "$home"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" "$home/runtime" "$home/tmp" ||
    exit 2
chmod 700 "$home/runtime" "$home/tmp"
HOME=$home
XDG_CONFIG_HOME=$home/.config
XDG_DATA_HOME=$home/.local/share
XDG_STATE_HOME=$home/.local/state
XDG_CACHE_HOME=$home/.cache
XDG_RUNTIME_DIR=$home/runtime
XDG_DATA_DIRS=/usr/local/share:/usr/share
XDG_CONFIG_DIRS=/etc/xdg
DBUS_SESSION_BUS_ADDRESS=unix:path=$home/runtime/no-bus
TMPDIR=$home/tmp
BREVALO_SEALED_HOME=$home
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR \
    XDG_DATA_DIRS XDG_CONFIG_DIRS DBUS_SESSION_BUS_ADDRESS TMPDIR BREVALO_SEALED_HOME
cd "$home" || exit 2
"$@"
