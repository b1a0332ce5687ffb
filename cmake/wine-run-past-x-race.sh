#!/bin/sh
# Runs a test program as wine-run.sh does, and once more when Wine's X driver ended the run with
# a BadWindow on a reparent. DirectShow makes its picture window on a thread of its own; when the
# picture is put into the program's window, Wine can send the X server the reparent on one
# display connection before the window it names has left another, and the X library ends the
# process. That race is Wine's, not the program's: any other failure, or the same one twice,
# stands. The output passes through as it comes (a run that hangs shows where), and is kept to
# look for the race.
here=$(dirname "$0")
log=$(mktemp)
status=$(mktemp)
trap 'rm -f "$log" "$status"' EXIT
{ "$here/wine-run.sh" "$@" 2>&1; echo $? >"$status"; } | tee "$log"
code=$(cat "$status")
if [ "$code" -ne 0 ] && grep -q "X_ReparentWindow" "$log"; then
    echo "-- Wine's X driver lost a reparent race; the run is made once more --"
    "$here/wine-run.sh" "$@"
    code=$?
fi
exit "$code"
