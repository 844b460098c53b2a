#!/usr/bin/env bash
# A new user's first day with the built program, on a virtual display of its own: the language is asked for, the
# program restarts in it, a second start is turned away, and the exit leaves a workspace of 652 bytes.
# Usage: first_start.sh PROGRAM RESOURCES
set -euo pipefail
program=$1
resources=$2

work=$(mktemp -d)
started=()
passed=0
failed=0

cleanup() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}

# Repeats a command for up to 20 seconds until it succeeds.
await() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

window_named() { xdotool search --onlyvisible --name "^$1\$" | head -1; }
has_window() { [[ -n $(window_named "$1") ]]; }
is_gone() { ! kill -0 "$1" 2>/dev/null; }
workspace_language() { dd if="$KELDRA_HOME/K_PLT.WRK" bs=1 skip=64 count=32 2>/dev/null | tr -d ' '; }

# Keys go to the window that has the focus, and without a window manager only we give it.
type_into() {
    local window
    window=$(window_named "$1")
    shift
    xdotool windowfocus --sync "$window"
    xdotool "$@"
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
started+=($!)
await test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
export KELDRA_HOME=$work/home KELDRA_LOCK_DIR=$work/locks QT_QPA_PLATFORM=xcb
unset KELDRA_SUCCESSOR
mkdir -p "$KELDRA_HOME"
cp "$resources/ENGLISH.INI" "$KELDRA_HOME"

"$program" >"$work/first.log" 2>&1 &
first=$!
started+=("$first")
check "an empty folder asks for the language" await has_window "Select Language"
# The accept button has the focus; the list is before it.
type_into "Select Language" key --delay 50 shift+Tab Down Tab space
check "accepting ends the first instance" await is_gone "$first"
check "the language is saved" test "$(workspace_language)" = ENGLISH

# The successor comes up in English; its first login asks for a new password.
check "the restart shows the start window" await has_window KELDRA
check "and the login" await has_window Login
successor=$(xdotool search --name '^KELDRA$' getwindowpid | head -1)
started+=("$successor")
type_into Login key Return
check "a first login asks for a password" await has_window "New password"
type_into "New password" type --delay 20 'Abcdefg1!'
type_into "New password" key Tab
type_into "New password" type --delay 20 'Abcdefg1!'
type_into "New password" key Return
check "the login closes" await bash -c "! xdotool search --onlyvisible --name '^New password$'"

"$program" >"$work/second.log" 2>&1 &
second=$!
started+=("$second")
check "a second start shows a message" await bash -c "xdotool search --onlyvisible --pid $second"
message=$(xdotool search --onlyvisible --pid "$second" | head -1)
check "under the program's name" test "$(xdotool getwindowname "$message")" = KELDRA_Q7_Plt
xdotool windowfocus --sync "$message"
xdotool key Return
check "and ends" await is_gone "$second"
set +e
wait "$second"
second_status=$?
set -e
check "as a failure" test "$second_status" -ne 0

# A waiting program costs no processor time: at most 2 % of a core, in clock ticks of the process.
ticks() { awk '{print $14 + $15}' "/proc/$successor/stat"; }
before=$(ticks)
sleep 5
spent=$(($(ticks) - before))
echo "the waiting start window used $spent of $((5 * $(getconf CLK_TCK))) clock ticks in 5 s"
check "a waiting program uses under 2 % of a core" test $((spent * 50)) -lt $((5 * $(getconf CLK_TCK)))

xdotool mousemove --window "$(window_named KELDRA)" 60 660 click 1
check "the exit button ends the program" await is_gone "$successor"
check "and leaves a workspace of 652 bytes" test "$(stat -c %s "$KELDRA_HOME/K_PLT.WRK")" -eq 652
check "in English" test "$(workspace_language)" = ENGLISH

echo "$passed passed, $failed failed"
((failed == 0))
