#!/usr/bin/env bash
# A language added as README says: the template copied to po/de.po with its
# Language set fails the catalogue check, naming an untranslated text; once
# every msgstr is filled (msgen stands for the translator) it passes msgfmt
# --check and the check, and the build's catalogue compiler takes it beside
# po/en.po into a source that compiles, holding a catalogue named de.
#     add_language.sh ROOT POT CATALOGUE_TEXTS CXX SOURCE...
set -euo pipefail
root=$1 pot=$2 texts=$3 cxx=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "add_language: $1" >&2
    exit 1
}

sed 's/^"Language: \\n"$/"Language: de\\n"/' "$pot" >"$work/de.po"
grep -q '^"Language: de\\n"$' "$work/de.po" || fail "the template has no Language line to set"
if "$texts" --root "$root" --check "$work/de.po" "$@" >"$work/untranslated.log" 2>&1; then
    fail "an untranslated copy of the template passes the check"
fi
grep -q 'no translation of "' "$work/untranslated.log" ||
    fail "the check names no untranslated text: $(head -n 3 "$work/untranslated.log")"

msgen --no-wrap -o "$work/de.po" "$work/de.po"
msgfmt --check --output-file=/dev/null "$work/de.po" || fail "msgfmt --check refuses the catalogue"
"$texts" --root "$root" --check "$work/de.po" "$@" || fail "the translated catalogue fails the check"

cmake -DOUTPUT="$work/catalogues.cpp" "-DINPUTS=$root/po/en.po;$work/de.po" \
    -P "$root/res/po_to_cpp.cmake"
grep -q '^const Catalogue de = {"de", ' "$work/catalogues.cpp" || fail "no catalogue de compiled in"
"$cxx" -std=c++20 -fsyntax-only -I "$root" "$work/catalogues.cpp" ||
    fail "the compiled-in catalogues do not compile"
echo "a copy of the template, translated, checks and compiles in as de"
