# Shared by the end-to-end scripts: a private X server and folders for the
# program under test, waiting for its window, and the keys by phone name.
# Sourced; the caller sets -euo pipefail.

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*" >&2
    [ -s "${work:-}/program.out" ] && { echo "--- what the programs wrote:" >&2; tail -n 40 "$work/program.out" >&2; }
    exit 1
}

for tool in Xvfb xdotool xclip xprop import compare convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Each test has its own settings, runtime folder (and so its own single-instance
# lock) and display: tests may run side by side.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display number itself and writes it to a descriptor.
# start_x [WIDTHxHEIGHT]: the screen's size, 1280x1024 unless told. The server keeps
# its settings (key auto-repeat) when its last client goes.
start_x() {
    Xvfb -displayfd 5 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 5>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# private_copy PROGRAM: a copy in a folder of its own, so that what the program
# keeps beside itself (skins, lists) is the same as on the headless host: nothing.
private_copy() {
    mkdir -p "$work/bin"
    cp "$1" "$work/bin/"
    echo "$work/bin/$(basename "$1")"
}

# start_program LOG PROGRAM [ARGS...]: runs it in the background; sets program_pid.
start_program() {
    local log=$1
    shift
    E2E_PROBE_LOG="$log" "$@" >>"$work/program.out" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

# window_of PID: the program's visible window, waiting up to 10 s for it.
window_of() {
    local id
    id=$(timeout 10 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n1) ||
        fail "no window appeared for process $1: $(cat "$work/program.out" 2>/dev/null)"
    echo "$id"
}

focus() { xdotool windowfocus --sync "$1"; }

# start_focused LOG PROGRAM [ARGS...]: start_program, then waits for its
# window and gives it the keyboard; sets wid.
start_focused() {
    start_program "$@"
    wid=$(window_of "$program_pid")
    focus "$wid"
}

# wait_for FILE PATTERN: until a line of FILE matches (up to 5 s).
wait_for() {
    for _ in $(seq 100); do
        grep -qx -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "'$2' never appeared in $1: $(tr '\n' '|' <"$1" 2>/dev/null)"
}

# The X key that presses each phone key, by the words of the headless runners
# (calculator-keys and the probe's).
x_key() {
    case $1 in
        [0-9]) echo "$1" ;;
        '*') echo F8 ;;
        '#') echo F9 ;;
        left) echo Left ;;
        up) echo Up ;;
        right) echo Right ;;
        down) echo Down ;;
        enter) echo Return ;;
        back) echo Escape ;;
        talk) echo F3 ;;
        soft1) echo F1 ;;
        soft2) echo F2 ;;
        *) fail "unknown key $1" ;;
    esac
}

# The window's factor: its width over the phone screen's.
scale_of() {
    local width
    width=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')
    echo $((width / 176))
}

# expect_screen_matches WINDOW PNG [SCALE X Y]: the window's phone screen is PNG
# scaled by the window's factor, pixel for pixel, at the window's top-left or at
# X,Y (the program may still be drawing its last key: look again for a few seconds).
expect_screen_matches() {
    local wid=$1 png=$2 scale width height differ=unknown at_x=${4:-0} at_y=${5:-0}
    scale=${3:-$(scale_of "$wid")}
    [ "$scale" -ge 1 ] || fail "no window factor"
    read -r width height < <(identify -format '%w %h\n' "$png")
    convert "$png" -sample "$((scale * 100))%" "PNG24:$work/expected.png"
    for _ in $(seq 50); do
        import -window "$wid" "$work/window.png"
        convert "$work/window.png" -crop "$((width * scale))x$((height * scale))+$at_x+$at_y" +repage "PNG24:$work/screen.png"
        differ=$(compare -metric AE "$work/expected.png" "$work/screen.png" null: 2>&1 || true)
        [ "$differ" = "0" ] && return 0
        sleep 0.1
    done
    local out=${E2E_ARTIFACTS:-/tmp}/e2e-screens-$$
    mkdir -p "$out" && cp "$png" "$work/expected.png" "$work/screen.png" "$out"/
    fail "$differ pixels differ from the headless capture at factor $scale (pictures in $out)"
}

# start_window_manager: openbox on the display, with its stock settings (a
# double click on a title bar maximises and restores); skips without it.
start_window_manager() {
    command -v openbox >/dev/null 2>&1 || skip "openbox is not installed (scripts/setup.sh --test)"
    openbox >>"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

# expect_status_line WID SCALE TEXT PPM COMMAND...: the status line under the
# phone screen of window WID at SCALE reads TEXT, as COMMAND --status-only
# draws it into PPM (the path $work/status.ppm, named as COMMAND takes it).
expect_status_line() {
    local wid=$1 scale=$2 text=$3 ppm=$4
    shift 4
    "$@" --status-only "$scale" "$ppm" "$text" >>"$work/frame_tool.out" 2>&1
    convert "$work/status.ppm" "PNG24:$work/status_expected.png"
    local differ=unknown
    for _ in $(seq 50); do
        import -window "$wid" "$work/window.png"
        convert "$work/window.png" -crop "$((176 * scale))x$((14 * scale))+0+$((220 * scale))" +repage \
            "PNG24:$work/status_shown.png"
        differ=$(compare -metric AE "$work/status_expected.png" "$work/status_shown.png" null: 2>&1 || true)
        [ "$differ" = 0 ] && break
        sleep 0.1
    done
    [ "$differ" = 0 ] || fail "the status line does not read '$text' ($differ pixels differ)"
}

# press KEY...: phone keys by the runners' words, one after another.
press() {
    local k
    for k in "$@"; do
        xdotool key "$(x_key "$k")"
        sleep 0.05
    done
}

# exit_within_5s PID WHAT: the program ends within 5 s of WHAT; its exit status in exit_code.
exit_within_5s() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && fail "the program still runs 5 s after $2"
    exit_code=0
    wait "$1" || exit_code=$?
}

# expect_saved_exit PID WHAT: the program ends within 5 s of WHAT, with 0 and
# its settings saved (the store, empty while it ran, holds something).
expect_saved_exit() {
    exit_within_5s "$1" "$2"
    local code=$exit_code
    [ "$code" -eq 0 ] || fail "the program ended with $code after $2"
    [ -n "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "no settings were saved after $2"
}
