#!/bin/sh
# Runs a Windows program under 64-bit Wine in the session that tools/wine-session started
# (its WINEPREFIX and DISPLAY are in the environment).
: "${WINEPREFIX:?run inside tools/wine-session}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mshtml=d}"
exec /usr/lib/wine/wine64 "$@"
