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
        back) echo BackSpace ;;
        escape) echo Escape ;;
        tab) echo Tab ;;
        talk) echo F3 ;;
        soft1) echo F1 ;;
        soft2) echo F2 ;;
        *) fail "unknown key $1" ;;
    esac
}

# The window's factor, from its size snapped to one of the frame's
# arrangements: the keypad under the screen (176 x 418 at 1x) or beside it
# (352 x 234), each maybe with the tape (352 x 418 and 352 x 298): the
# width tells it but for the keypad under alone.
scale_of() {
    local width height
    width=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')
    height=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
    if [ $((height * 176)) -ge $((width * 418)) ]; then echo $((width / 176)); else echo $((width / 352)); fi
}

# The arrangements at 1x, as the user sees them: "NAME WIDTH HEIGHT", in the
# order preferred at equal factors.
frame_arrangements=("under 176 418" "beside 352 234" "under-tape 352 418" "beside-tape 352 298")

# frame_at WIDTH HEIGHT [tape]: where a window of that size draws the frame,
# as a user expects it: the largest whole factor of an arrangement (the
# earlier at equal factors), with the tape when "tape" is given and one with
# it fits at all, centred. Sets frame_s, frame_arrangement (under, beside,
# under-tape, beside-tape), frame_x, frame_y (the phone screen's top-left),
# keypad_x, keypad_y, tape_x, tape_y, tape_h (phone pixels; 0 without it) and
# frame_pieces (each piece's box in the window: "X Y W H").
frame_at() {
    local entry name aw ah f fw=176 fh=418 with tape
    frame_s=0 frame_arrangement=under
    for with in "${3:-}" ""; do
        for entry in "${frame_arrangements[@]}"; do
            read -r name aw ah <<<"$entry"
            tape=
            [[ $name == *-tape ]] && tape=1
            [ "$tape" = "${with:+1}" ] || continue
            f=$(( $1 / aw < $2 / ah ? $1 / aw : $2 / ah ))
            [ "$f" -gt "$frame_s" ] && frame_s=$f frame_arrangement=$name fw=$aw fh=$ah
        done
        [ "$frame_s" -gt 0 ] && break
    done
    [ "$frame_s" -gt 0 ] || frame_s=1
    frame_x=$(( ($1 - fw * frame_s) / 2 > 0 ? ($1 - fw * frame_s) / 2 : 0 ))
    frame_y=$(( ($2 - fh * frame_s) / 2 > 0 ? ($2 - fh * frame_s) / 2 : 0 ))
    local s=$frame_s
    case $frame_arrangement in
        under*) keypad_x=$frame_x keypad_y=$((frame_y + 234 * s)) ;;
        beside*) keypad_x=$((frame_x + 176 * s)) keypad_y=$frame_y ;;
    esac
    case $frame_arrangement in
        under-tape) tape_x=$((frame_x + 176 * s)) tape_y=$frame_y tape_h=418 ;;
        beside-tape) tape_x=$frame_x tape_y=$((frame_y + 234 * s)) tape_h=64 ;;
        *) tape_x=0 tape_y=0 tape_h=0 ;;
    esac
    frame_pieces=("$frame_x $frame_y $((176 * s)) $((234 * s))" "$keypad_x $keypad_y $((176 * s)) $((184 * s))")
    [ "$tape_h" -gt 0 ] && frame_pieces+=("$tape_x $tape_y $((176 * s)) $((tape_h * s))")
    return 0
}

# expect_frame_colour_around WINDOW: every pixel of the window outside the
# pieces of the frame that frame_at placed is the frame's colour (#303438):
# nothing stale of an earlier size is left. Looks at the window's last capture
# ($work/window.png), with the frame's pieces blanked out.
expect_frame_colour_around() {
    local w h others piece x y pw ph draws=()
    read -r w h < <(identify -format '%w %h\n' "$work/window.png")
    for piece in "${frame_pieces[@]}"; do
        read -r x y pw ph <<<"$piece"
        draws+=(-draw "rectangle $x,$y $((x + pw - 1)),$((y + ph - 1))")
    done
    convert "$work/window.png" -fill '#303438' "${draws[@]}" "PNG24:$work/around.png"
    others=$(convert "$work/around.png" -fill black +opaque '#303438' -fill white -opaque '#303438' \
        -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
    [ "$others" = 0 ] || fail "$others pixels of the ${w}x${h} window around the frame are not the frame's colour"
}

# expect_screen_matches WINDOW PNG [SCALE X Y]: the window's phone screen is PNG
# scaled by the window's factor, pixel for pixel, at the window's top-left or at
# X,Y (the program may still be drawing its last key: look again for a few seconds).
expect_screen_matches() {
    local wid=$1 png=$2 scale at_x=${4:-0} at_y=${5:-0}
    scale=${3:-$(scale_of "$wid")}
    [ "$scale" -ge 1 ] || fail "no window factor"
    convert "$png" -sample "$((scale * 100))%" "PNG24:$work/expected.png"
    expect_window_part "$wid" "$work/expected.png" "$at_x" "$at_y" screens ||
        fail "$window_part_differ pixels differ from the headless capture at factor $scale (pictures in $window_part_pictures)"
}

# expect_window_part WINDOW EXPECTED_PNG X Y NAME: waits (5 s at most) until the
# window's pixels at X, Y are EXPECTED_PNG's, pixel for pixel. Else returns 1
# with window_part_differ (the pixels that differ) and window_part_pictures
# (a folder with both pictures, named after NAME) set for the caller's message.
expect_window_part() {
    local wid=$1 expected=$2 x=$3 y=$4 size
    size=$(identify -format '%wx%h' "$expected")
    window_part_differ=unknown
    for _ in $(seq 50); do
        import -window "$wid" "$work/window.png"
        convert "$work/window.png" -crop "$size+$x+$y" +repage "PNG24:$work/window_part.png"
        window_part_differ=$(compare -metric AE "$expected" "$work/window_part.png" null: 2>&1 || true)
        [ "$window_part_differ" = 0 ] && return 0
        sleep 0.1
    done
    window_part_pictures=${E2E_ARTIFACTS:-/tmp}/e2e-$5-$$
    mkdir -p "$window_part_pictures" && cp "$expected" "$work/window_part.png" "$window_part_pictures"/
    return 1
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

# The frame's picture tool (tests/e2e/frame_picture.cpp) as the caller runs
# it: $picture, or under Wine in the Windows scripts, which redefine this
# (the paths it writes start with $png_at).
frame_picture() { "$picture" "$@"; }

# tape_box WID: where window WID shows the tape's column, as the tool's
# --tape-box says for the window's size: "FACTOR TAPE_X TAPE_Y TAPE_HEIGHT
# SCREEN_X SCREEN_Y"; fails (non-zero) when that size shows none.
tape_box() {
    local WINDOW X Y WIDTH HEIGHT SCREEN box
    eval "$(xdotool getwindowgeometry --shell "$1")"
    box=$(frame_picture --tape-box "$WIDTH" "$HEIGHT") || return 1
    tr -d '\r' <<<"$box"
}

# expect_tape WID LINE...: window WID's tape column reads the lines (its
# control "Очистить" above them), as the frame draws them.
expect_tape() {
    local wid=$1 box= factor tape_x tape_y tape_h
    shift
    for _ in $(seq 50); do
        box=$(tape_box "$wid") && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "the window shows no tape"
    read -r factor tape_x tape_y tape_h _ _ <<<"$box"
    frame_picture --tape-only "$factor" "$png_at$work/tape.ppm" "$tape_h" "Очистить" "$@" ||
        fail "the frame's picture tool drew no tape"
    convert "$work/tape.ppm" "PNG24:$work/tape_expected.png"
    expect_window_part "$wid" "$work/tape_expected.png" "$tape_x" "$tape_y" tape ||
        fail "the tape does not read '$*' ($window_part_differ pixels differ; pictures in $window_part_pictures)"
}

# expect_tape_takes_back WID FIVE_PNG: 2+3= then *4= typed into window WID
# leave two lines in its tape; a click on the first (the rows start under the
# "clear" control) puts its result on the display, which is then FIVE_PNG's.
expect_tape_takes_back() {
    local factor tape_x tape_y screen_x screen_y
    xdotool type --delay 60 '2+3='
    xdotool type --delay 60 '*4='
    expect_tape "$1" "2 + 3 = 5" "5 * 4 = 20"
    read -r factor tape_x tape_y _ screen_x screen_y <<<"$(tape_box "$1")"
    xdotool mousemove --window "$1" $((tape_x + 20 * factor)) $((tape_y + 22 * factor)) click 1
    expect_screen_matches "$1" "$2" "$factor" "$screen_x" "$screen_y"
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

# The table of typed keys (tests/tools/typed_keys.txt) as the arrays
# typed_first, typed_text and typed_line, a row each.
read_typed_keys() {
    typed_first=() typed_text=() typed_line=()
    local first text line
    while read -r first text line; do
        [[ -z $first || $first == \#* ]] && continue
        typed_first+=("$first") typed_text+=("$text") typed_line+=("$line")
    done <"$(dirname "${BASH_SOURCE[0]}")/../../tools/typed_keys.txt"
    [ ${#typed_text[@]} -gt 0 ] || fail "the table of typed keys is empty"
}

# typed_pieces I: what row I types, a line each: {Enter}, or a text without it.
typed_pieces() {
    local rest=${typed_text[$1]} segment
    while [ -n "$rest" ]; do
        segment=${rest%%'{Enter}'*}
        if [ -z "$segment" ]; then
            echo '{Enter}'
            rest=${rest#'{Enter}'}
        else
            printf '%s\n' "$segment"
            rest=${rest:${#segment}}
        fi
    done
}

# typed_words I: row I as the headless driver's words, one a line.
typed_words() {
    local first=${typed_first[$1]} piece
    [ "$first" = - ] || tr ',' '\n' <<<"$first"
    while IFS= read -r piece; do
        if [ "$piece" = '{Enter}' ]; then echo enter; else printf 'text=%s\n' "$piece"; fi
    done < <(typed_pieces "$1")
}

# type_row I: row I into the focused window: its phone keys, then its text
# as xdotool types it, {Enter} as the Return key.
type_row() {
    local first=${typed_first[$1]} piece
    [ "$first" = - ] || press $(tr ',' ' ' <<<"$first")
    while IFS= read -r piece; do
        if [ "$piece" = '{Enter}' ]; then
            xdotool key Return
        else
            xdotool type --delay 40 -- "$piece"
        fi
    done < <(typed_pieces "$1")
}

# The headless driver's words for what the window was given so far; the
# driver that plays them (the caller's runner; the Windows one redefines it to
# run under Wine) and the prefix of a path as it takes one (Z: under Wine).
played_words=()
headless_driver() { "$runner" "$@"; }
png_at=
# capture_played NAME LINE: the driver's screen after played_words in
# $work/NAME.png; its entry line must be LINE.
capture_played() {
    local got
    got=$(headless_driver --png "$png_at$work/$1.png" "${played_words[@]}" \
        2>"$work/runner.out" | tr -d '\r' | tail -n1) ||
        fail "the headless run failed: $(cat "$work/runner.out")"
    [ "$got" = "$2" ] || fail "the headless driver gives '$got' after ${played_words[*]}, not '$2'"
}

# expect_typed_rows WID: types each row of the table into window WID; after
# each the window shows the headless driver's screen after the same rows,
# whose entry line is the table's.
expect_typed_rows() {
    local i
    read_typed_keys
    for i in "${!typed_text[@]}"; do
        mapfile -t -O "${#played_words[@]}" played_words < <(typed_words "$i")
        capture_played "typed-$i" "${typed_line[$i]}"
        type_row "$i"
        expect_screen_matches "$1" "$work/typed-$i.png"
    done
    echo "${#typed_text[@]} typed rows gave the headless screens"
}

# expect_cyrillic_keys WID: with the Russian group active (setxkbmap -layout
# us,ru or ru before the program starts), the keys of window WID act by
# their Latin places, as desktop programs take shortcuts: the hex letters on
# the keys a-f, # on Shift+3 ("№"), Ctrl+C and Ctrl+V on the keys of c and v.
# xdotool sends a Cyrillic key by its key code with the Russian group locked,
# as the keyboard does.
expect_cyrillic_keys() {
    local wid=$1 got
    # Hex ("Функции", "Представление", the third item), then ф и с в у а: the keys a-f.
    played_words+=(soft1 3 3 text=abcdef)
    capture_played cyrillic-hex ABCDEF
    press soft1 3 3
    xdotool key --delay 40 Cyrillic_ef Cyrillic_i Cyrillic_es Cyrillic_ve Cyrillic_u Cyrillic_a
    expect_screen_matches "$wid" "$work/cyrillic-hex.png"

    # Decimal, then 1 № 3 + 0 =: # is the exponent marker, 1e3 + 0 = 1000.
    played_words+=(soft1 3 1 'text=1#3+0=')
    capture_played cyrillic-pound 1000
    press soft1 3 1
    xdotool key --delay 40 1 numerosign 3 plus 0 equal
    expect_screen_matches "$wid" "$work/cyrillic-pound.png"

    # Ctrl+C on the key of c (с) copies the number; Ctrl+V on the key of v (м)
    # pastes one another program copied, as if typed.
    xdotool key ctrl+Cyrillic_es
    for _ in $(seq 50); do
        got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        [ "$got" = 1000 ] && break
        sleep 0.1
    done
    [ "$got" = 1000 ] || fail "Ctrl+C under the Russian layout put '$got' on the clipboard, not 1000"
    printf '%s' 42 | xclip -selection clipboard -i
    played_words+=(text=42)
    capture_played cyrillic-pasted 42
    xdotool key ctrl+Cyrillic_em
    expect_screen_matches "$wid" "$work/cyrillic-pasted.png"
    echo "under the Russian layout the hex letters, #, Ctrl+C and Ctrl+V acted"
}
