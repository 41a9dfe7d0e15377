#!/usr/bin/env bash
# A start lists the glyphs it drew before its first frame, keeps them as drawn
# and keeps the faces fontconfig found; the next start loads those faces and
# glyphs without fontconfig. That start's window is the first one's to the
# pixel, the files are not written again when nothing changed, and a damaged
# list or record, or a fontconfig configuration the user added since, costs
# only the time they would have saved:
#     calculator_first_glyphs.sh CALCULATOR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")
list="$HOME/.cache/calculator/first-glyphs"
record="$HOME/.cache/calculator/faces"
drawn="$HOME/.cache/calculator/drawn-glyphs"
# fontconfig says on standard output each configuration file it reads
export FC_DEBUG=1024
fontconfig_reads() { grep -c 'Loading config file' "$work/program.out" || true; }

# capture NAME: the whole window, once two looks in a row agree (it is drawn).
capture() {
    import -window "$wid" "$work/$1.png"
    for _ in $(seq 50); do
        sleep 0.1
        import -window "$wid" "$work/$1.next.png"
        [ "$(compare -metric AE "$work/$1.png" "$work/$1.next.png" null: 2>&1 || true)" = 0 ] && return 0
        mv "$work/$1.next.png" "$work/$1.png"
    done
    fail "the window kept changing"
}
# session NAME: a start, its window captured, closed as the user closes it.
session() {
    start_focused "$work/$1.log" "$program"
    capture "$1"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}
# expect_same_window NAME: the window of that session is the first one's.
expect_same_window() {
    local differ
    differ=$(compare -metric AE "$work/first.png" "$work/$1.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$differ pixels of the $1 start differ from the first start's"
}

start_x
# expect_fontconfig yes|no SINCE: whether fontconfig started since that count.
expect_fontconfig() {
    local now
    now=$(fontconfig_reads)
    if [ "$1" = yes ]; then
        [ "$now" -gt "$2" ] || fail "fontconfig did not start"
    else
        [ "$now" = "$2" ] || fail "fontconfig started although the record holds"
    fi
}

session first
[ "$(wc -l <"$list")" -ge 20 ] || fail "the list holds $(wc -l <"$list") glyphs"
expect_fontconfig yes 0
grep -q '^face 1 ' "$record" || fail "no record of the faces: $(head -c 300 "$record" 2>&1)"
cp "$list" "$work/list.first"
written=$(stat -c '%i %y' "$list")
record_written=$(stat -c '%i %y' "$record")
[ -s "$drawn" ] || fail "the first frame's glyphs were not kept as drawn"
drawn_written=$(stat -c '%i %y' "$drawn")

before=$(fontconfig_reads)
session second
expect_same_window second
expect_fontconfig no "$before"
[ "$(stat -c '%i %y' "$list")" = "$written" ] || fail "an unchanged list was written again"
[ "$(stat -c '%i %y' "$record")" = "$record_written" ] || fail "a record that held was written again"
[ "$(stat -c '%i %y' "$drawn")" = "$drawn_written" ] || fail "the same glyphs were kept again"

{
    head -c 3000 /dev/urandom
    printf '\n14 0 30\n999 9 zz\n%*s\n' 500 ''
} >"$list"
session damaged
expect_same_window damaged
cmp -s "$list" "$work/list.first" || fail "the damaged list was not written anew"

# A damaged record: fontconfig is asked again, and its answer kept anew.
cp "$record" "$work/record.first"
head -c 3000 /dev/urandom >"$record"
before=$(fontconfig_reads)
session damaged_record
expect_same_window damaged_record
expect_fontconfig yes "$before"
grep -q '^face 1 ' "$record" || fail "the damaged record was not written anew"

# A configuration of the user's own, new since the record: fontconfig reads it.
mkdir -p "$XDG_CONFIG_HOME/fontconfig"
echo '<fontconfig></fontconfig>' >"$XDG_CONFIG_HOME/fontconfig/fonts.conf"
# made a while ago: what changed within a second of a start is not recorded
touch -d '1 minute ago' "$XDG_CONFIG_HOME/fontconfig/fonts.conf" "$XDG_CONFIG_HOME/fontconfig"
before=$(fontconfig_reads)
session configured
expect_same_window configured
expect_fontconfig yes "$before"
before=$(fontconfig_reads)
session configured_again
expect_same_window configured_again
expect_fontconfig no "$before"
echo "the glyphs of the first frame come from the list, the faces from the record, drawn the same"
