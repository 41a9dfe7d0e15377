#!/usr/bin/env bash
# The PC keyboard and clicks on the drawn keypad reach the program as the
# keyboard table says, each character once, and the close button ends it:
#     keys.sh PROBE KEYPAD_LAYOUT CLOSE_REQUEST
set -euo pipefail
. "$(dirname "$0")/lib.sh"
probe=$1 layout_tool=$2 close_tool=$3

start_x
log="$work/probe.log"
start_focused "$log" "$probe"
wait_for "$log" ready

# PC key, then the lines the probe logs for it (TranslateMessage adds the chars;
# xdotool lets Shift go before the key it shifted).
table=(
    "1"           "down 49|char 49|up 49"
    "KP_5"        "down 53|char 53|up 53"
    "asterisk"    "down 16|down 106|char 42|up 16|up 106"
    "numbersign"  "down 16|down 120|char 35|up 16|up 120"
    "KP_Multiply" "down 106|char 42|up 106"
    "KP_Divide"   "down 111|char 47|up 111"
    "KP_Add"      "down 107|char 43|up 107"
    "KP_Subtract" "down 109|char 45|up 109"
    "minus"       "down 109|char 45|up 109"
    "slash"       "down 111|char 47|up 111"
    "equal"       "down 13|char 13|up 13"
    "F8"          "down 119|char 42|up 119"
    "F9"          "down 120|char 35|up 120"
    "Left"        "down 37|up 37"
    "Up"          "down 38|up 38"
    "Right"       "down 39|up 39"
    "Down"        "down 40|up 40"
    "Return"      "down 13|char 13|up 13"
    "KP_Enter"    "down 13|char 13|up 13"
    "BackSpace"   "down 27|up 27"
    "Escape"      "down 27|up 27"
    "F3"          "down 114|up 114"
    "F1"          "down 112|up 112"
    "F2"          "down 113|up 113"
    "a"           "down 65|char 97|up 65"
    "A"           "down 16|down 65|char 65|up 16|up 65"
    "space"       "char 32"
    "period"      "char 46"
    "comma"       "char 44"
)
keys=() expected=()
for ((i = 0; i < ${#table[@]}; i += 2)); do
    keys+=("${table[i]}")
    IFS='|' read -ra lines <<<"${table[i + 1]}"
    expected+=("${lines[@]}")
done
: >"$log"
xdotool key --delay 40 "${keys[@]}"
# A character of another script, typed through a temporarily mapped key.
xdotool type --delay 40 'ф'
expected+=("char 1092")
wait_for "$log" "char 1092"
diff <(printf '%s\n' "${expected[@]}") "$log" || fail "the keys arrived otherwise (expected left, got right)"

# With the Russian group of us,ru, the key of a (ф) is the key A typing ф, and
# Shift+3 (№) the # key typing №: keys by their Latin places, the layout's characters.
if command -v setxkbmap >/dev/null 2>&1; then
    setxkbmap -layout us,ru
    : >"$log"
    xdotool key --delay 40 Cyrillic_ef numerosign
    wait_for "$log" "up 120"
    diff <(printf '%s\n' "down 65" "char 1092" "up 65" "down 16" "down 120" "char 8470" "up 16" "up 120") \
        "$log" || fail "the Russian group's keys arrived otherwise (expected left, got right)"
    setxkbmap -layout us
fi

# Clicks on the drawn keypad: the middle of each key, in window pixels (the
# tape's column is shown: the screen has room for it).
frame_at "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')" \
    "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')" tape
scale=$frame_s
: >"$log"
expected=()
while read -r vk x y w h; do
    cx=$((keypad_x + (x + w / 2) * scale)) cy=$((keypad_y + (y + h / 2) * scale))
    xdotool mousemove --window "$wid" "$cx" "$cy" click 1
    expected+=("down $vk")
    case $vk in
        4[89] | 5[0-7] | 13) expected+=("char $vk") ;;
        119) expected+=("char 42") ;;
        120) expected+=("char 35") ;;
    esac
    expected+=("up $vk")
    wait_for "$log" "up $vk"
done < <("$layout_tool" | tail -n +2)
diff <(printf '%s\n' "${expected[@]}") "$log" || fail "the clicks arrived otherwise (expected left, got right)"

# The window manager's close button: the program ends as after its own exit, with 0.
"$close_tool" "$wid"
wait_for "$log" exit
wait "$program_pid" || fail "the program ended with $? after the close request"
grep -qx close "$log" || fail "no WM_CLOSE reached the window"
echo "keys, clicks and the close button arrived as expected"
