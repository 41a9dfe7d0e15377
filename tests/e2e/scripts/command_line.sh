#!/usr/bin/env bash
# The options answer without a display: --version prints the name and the
# build's version, --help the usage, both ending with 0 and taking no lock; an
# unknown option is refused on stderr with 2. --help speaks Russian under ru_RU:
#     command_line.sh VERSION PROGRAM...
set -euo pipefail
fail() { echo "FAILED: $*" >&2; exit 1; }
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for program in "$@"; do
    name=$(basename "$program")
    run() {  # run ARGS...: sets code, out, err; no display of any kind
        code=0
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" "$@" >"$work/out" 2>"$work/err" || code=$?
        out=$(cat "$work/out") err=$(cat "$work/err")
    }
    run --version
    [ "$code" -eq 0 ] || fail "$name --version ended with $code: $err"
    [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
    run --help
    [ "$code" -eq 0 ] || fail "$name --help ended with $code: $err"
    for part in "Usage: $name" --version "Ctrl+C" ".local/share/calculator/" ".config/calculator/"; do
        grep -qF -- "$part" "$work/out" || fail "$name --help does not mention $part"
    done
    [ -z "$err" ] || fail "$name --help wrote to stderr: $err"
    # in the user's language: Russian under ru_RU, English otherwise
    LC_ALL=ru_RU.UTF-8 LANGUAGE= run --help
    grep -qF -- "Использование: $name" "$work/out" || fail "$name --help under ru_RU is not in Russian: $out"
    LC_ALL=C.UTF-8 LANGUAGE=ru run --help
    grep -qF -- "Usage: $name" "$work/out" || fail "$name --help in the C locale is not in English: $out"
    run --frobnicate
    [ "$code" -eq 2 ] || fail "$name --frobnicate ended with $code, not 2"
    [ -z "$out" ] || fail "$name --frobnicate wrote to stdout: $out"
    grep -qF -- "unknown option '--frobnicate'" "$work/err" || fail "$name did not name the unknown option: $err"
    [ -z "$(find "$XDG_RUNTIME_DIR" -name '*.lock')" ] || fail "$name took the single-instance lock"
done
echo "--version, --help and an unknown option answer without a display"
