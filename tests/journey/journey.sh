#!/usr/bin/env bash
# A new user's way from the first start to the exit, with the built program and the simulated logger, by real mouse
# and key events on a display of its own: language and restart, first login, a waiting start window, a second start
# turned away, getting the logger's station, changing and sending it, live values, retrieving averages, and exit. It
# checks what the logger received and what the program folder holds.
#
#   journey.sh BUILD_FOLDER RESOURCE_FOLDER
#
# $KELDRA_PICTURES, if it names a folder, receives a picture of the screen at each step. $KELDRA_DISPLAY, such as 76
# or :76, is the number of the display to start; without it a free one is chosen at random.
set -Eeuo pipefail

build=$(realpath "$1")
resources=$(realpath "$2")
work=$(mktemp -d /tmp/keldra-journey.XXXXXX)
home=$work/home
password=Wind2027x
step=start
started=()
failed=1

say() { echo "journey: $*"; }

picture() {
    local folder=${KELDRA_PICTURES:-}
    [[ -n $folder && -n ${DISPLAY:-} ]] || return 0
    mkdir -p "$folder"
    import -display "$DISPLAY" -window root "$folder/journey-$1.png" 2>/dev/null || true
}

fail() {
    echo "journey: FAILED at step \"$step\": $*" >&2
    if [[ -n ${display_server:-} ]] && ! kill -0 "$display_server" 2>/dev/null; then
        echo "journey: the display's X server has ended, so the program lost its windows" >&2
    fi
    if [[ -n ${DISPLAY:-} ]]; then
        import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null &&
            echo "journey: the screen is in $work/failure.png" >&2
        echo "journey: windows on the screen:" >&2
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "    \"$(xdotool getwindowname "$window" 2>/dev/null)\"" >&2
        done
    fi
    [[ -f $work/logger.log ]] && { echo "journey: the simulated logger said:" >&2; tail -20 "$work/logger.log" >&2; }
    [[ -f $work/program.log ]] && { echo "journey: the program said:" >&2; tail -20 "$work/program.log" >&2; }
    exit 1
}

# Every process that this test started ends by its id: those it started itself, and the program's successor after the
# language restart, which is found by the program folder in its environment (where the program gives it a final "/").
program_processes() {
    local environment
    for environment in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environment"; } 2>/dev/null |
            grep -qxF -e "KELDRA_HOME=$home" -e "KELDRA_HOME=$home/" || continue
        environment=${environment#/proc/}
        echo "${environment%/environ}"
    done
}

clean_up() {
    local pid
    for pid in $(program_processes) "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    sleep 0.3
    for pid in $(program_processes) "${started[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    ((failed)) || rm -rf "$work"
    ((failed)) && echo "journey: its files are in $work" >&2
    return 0
}
trap clean_up EXIT
trap 'fail "the command at line $LINENO failed"' ERR

start() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    started+=($!)
}

# Waits up to the given seconds for the condition (a command), and fails with the message when it does not come.
wait_for() {
    local seconds=$1 message=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$message (waited $seconds s)"
        sleep 0.2
    done
}

# Whether no window but those that match the patterns is on the screen.
only_windows() {
    local shown pattern
    for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        shown=$(xdotool getwindowname "$shown" 2>/dev/null) || continue
        for pattern in "$@"; do
            [[ $shown =~ $pattern ]] && continue 2
        done
        return 1
    done
}

window_named() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -1; }
has_window() { [[ -n $(window_named "$1") ]]; }
has_no_window() { [[ -z $(window_named "$1") ]]; }

# Waits for the window whose title matches, and leaves its id in $window.
window=
await() {
    step=$1
    wait_for "${2:-20}" "no window \"$1\" appeared" has_window "$1"
    sleep 1 # a window that has just appeared may still be placed
    window=$(window_named "$1")
    [[ -n $window ]] || fail "the window \"$1\" went away again"
}

# Moves the mouse to a place given in the window's own coordinates.
hover() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.15
}

click() {
    hover "$1" "$2"
    xdotool click 1
    sleep 0.3
}

shown_windows() { xdotool search --onlyvisible --class . 2>/dev/null | wc -l; }

# Opens the list at that place and picks an entry by the keys. A click does not always leave a list's pop-up open,
# and a key that comes soon after it can be lost, so the keyboard opens it until it is open. A pop-up is seen as one
# more window.
choose() {
    local x=$1 y=$2 before tries=0
    shift 2
    hover "$x" "$y"
    sleep 0.5 # a tooltip of the last button closes
    before=$(shown_windows)
    click "$x" "$y"
    until sleep 0.5 && (($(shown_windows) > before)); do
        ((++tries <= 30)) || fail "the list at ($x, $y) does not open"
        keys alt+Down
    done
    keys "$@" Return
}

keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
typed() { xdotool type --delay 30 "$1"; sleep 0.2; }

# Replaces the text of the field at that place.
enter_text() {
    click "$1" "$2"
    keys ctrl+a
    typed "$3"
}

logger_said() { grep -qF -- "$1" "$work/logger.log"; }
command_count() { grep -c '^Command ' "$work/logger.log" || true; }
more_commands_than() { (($(command_count) > $1)); }

# Waits until the logger has had no command for a second, after at least one more than before.
await_logger_quiet() {
    local before=$1 last=-1 now
    wait_for 30 "the logger received no command" more_commands_than "$before"
    local deadline=$((SECONDS + 60))
    while now=$(command_count) && [[ $now != "$last" ]]; do
        ((SECONDS < deadline)) || fail "the logger is still being talked to after 60 s"
        last=$now
        sleep 1.5
    done
}

mkdir -p "$home"
cp "$resources"/*.INI "$home"
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

step="starting the display"
if [[ -n ${KELDRA_DISPLAY:-} ]]; then
    display_numbers=${KELDRA_DISPLAY#:}
    [[ $display_numbers =~ ^[0-9]+$ ]] || fail "KELDRA_DISPLAY is no display number: $KELDRA_DISPLAY"
    [[ -e /tmp/.X$display_numbers-lock ]] && fail "display :$display_numbers is taken"
else
    # A free display number well above those that people and other tools take by habit.
    display_numbers=$(shuf -i 300-899 -n 40)
fi
for display_number in $display_numbers; do
    [[ -e /tmp/.X$display_number-lock ]] && continue
    Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >"$work/display.log" 2>&1 &
    display_server=$!
    started+=($!)
    wait_for 20 "Xvfb did not start" eval '[[ -e /tmp/.X11-unix/X$display_number ]] || ! kill -0 $display_server 2>/dev/null'
    kill -0 "$display_server" 2>/dev/null && break
    display_server=
done
[[ -n ${display_server:-} ]] || fail "no display could be started${KELDRA_DISPLAY:+ on :$display_numbers}"
export DISPLAY=:$display_number
start "$work/window_manager.log" openbox
wait_for 20 "the window manager did not start" eval "xdotool get_desktop >/dev/null 2>&1"

step="starting the simulated logger"
start "$work/logger.log" "$build/keldra-logger-sim" --tcp-port 0 --udp-port 0 --verbose --keep-averages
wait_for 20 "the simulated logger did not say where it listens" logger_said "UDP "
tcp_port=$(sed -n 's/^TCP .*:\([0-9]*\) .*/\1/p' "$work/logger.log")
udp_port=$(sed -n 's/^UDP .*:\([0-9]*\) .*/\1/p' "$work/logger.log")
say "display $DISPLAY, simulated logger on TCP $tcp_port and UDP $udp_port"

cd "$work"
# Its own lock folder too, so that a program that someone else runs on this computer does not count as a second start.
start "$work/program.log" env KELDRA_HOME="$home" KELDRA_LOCK_DIR="$work/locks" "$build/KELDRA_Q7_Plt"
first_program=${started[-1]}

await "^Select Language$"
picture 1-language
choose 104 18 Down
click 169 133
step="restarting in English"
wait_for 20 "the program did not end for its restart" test ! -e "/proc/$first_program"
[[ $(head -c 72 "$home/K_PLT.WRK" | tail -c 8) == "ENGLISH " ]] || fail "the workspace does not hold ENGLISH"

await "^Login$"
picture 2-login
keys Return
await "^New password$"
picture 3-new-password
typed "$password"
keys Tab
typed "$password"
keys Return
step="first login"
wait_for 10 "the new password was not taken" has_no_window "^New password$"
grep -qaF "$password" "$home/RIVIZUDI.PARF" && fail "the user store holds the password in the clear"

await "^KELDRA$"
start_window=$window

step="waiting for the user"
# A waiting program costs no processor time: at most 2 % of a core, in clock ticks of the process.
program=$(xdotool getwindowpid "$start_window")
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
before=$(ticks)
sleep 5
spent=$(($(ticks) - before))
say "the waiting start window used $spent of $((5 * $(getconf CLK_TCK))) clock ticks in 5 s"
((spent * 50 < 5 * $(getconf CLK_TCK))) || fail "the waiting start window used $spent clock ticks in 5 s"

# A second start is turned away with a message under the program's name, and ends as a failure.
start "$work/second.log" env KELDRA_HOME="$home" KELDRA_LOCK_DIR="$work/locks" "$build/KELDRA_Q7_Plt"
second_program=${started[-1]}
await "^KELDRA_Q7_Plt$"
step="a second start"
keys Return
wait_for 20 "the second start did not end" test ! -e "/proc/$second_program"
second_status=0
wait "$second_program" || second_status=$?
((second_status != 0)) || fail "the second start ended as a success"

window=$start_window
click 62 130
await "^Configure"
editor=$window
picture 4-editor

# The editor's page shows the interface at (125, 399) and the network fields below it.
set_link() {
    choose 225 409 Home
    enter_text 450 525 127.0.0.1
    enter_text 350 577 "$tcp_port"
    enter_text 527 577 "$udp_port"
}
set_link
before=$(command_count)
click 150 23
step="getting the logger's station"
await_logger_quiet "$before"
# Storing the station and loading the sensors that it brought can take a moment after the last command.
wait_for 60 "getting the station was answered by a message" only_windows "^KELDRA$" "^Configure"
grep -qaF "Demo Station" "$home/K_LOGGER.TDF" || fail "the station from the logger was not stored"
picture 5-got-station

step="changing the station"
set_link
choose 775 144 Down
click 510 23
sleep 1
before=$(command_count)
window=$editor
click 210 23
await "^KELDRA_Q7_Plt$"
picture 6-memory-question
keys Return
step="sending the station"
await_logger_quiet "$before"
# The logger restarts after a send, and a banner counts the seconds.
sleep 2
wait_for 90 "the banner of the send stays" has_no_window "^Logger Configuration$"
logger_said 'Now Station 1 "Demo Station", averages of 15 min' || fail "the logger did not receive the new averaging interval"
picture 7-sent

window=$editor
click 570 23
step="closing the editor"
wait_for 10 "the editor did not close" has_no_window "^Configure"

window=$start_window
click 62 248
await "^Live values$"
before=$(command_count)
click 35 24
step="live values"
wait_for 20 "no live values were asked for" more_commands_than $((before + 2))
sleep 1
picture 8-live-values
click 245 24
click 315 24
wait_for 10 "the live values did not close" has_no_window "^Live values|^Momentanwerte"

window=$start_window
click 62 307
await "^Retrieve and save measured values$"
# From yesterday at midnight, so that there are averages at any time of day.
click 64 31
keys Down
before=$(command_count)
click 68 189
step="retrieving averages"
await_logger_quiet "$before"
await "^KELDRA_Q7_Plt$"
picture 9-averages
keys Return
csv=$home/CF.CSV
[[ -s $csv ]] || fail "no averages were saved in $csv"
lines=$(wc -l <"$csv")
((lines > 10)) || fail "$csv holds only $lines lines"
grep -q Temperature "$csv" || fail "$csv does not name the temperature"
window=$(window_named "^Retrieve and save measured values$")
click 432 189
wait_for 10 "the retrieval did not close" has_no_window "^Retrieve"

step=exit
window=$start_window
click 62 660
wait_for 20 "the program did not end" eval '[[ -z $(program_processes) ]]'
[[ $(stat -c %s "$home/K_PLT.WRK") == 652 ]] || fail "the workspace is not 652 bytes long"

failed=0
say "passed: $lines lines of averages"
