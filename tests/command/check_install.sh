#!/usr/bin/env bash
# Installs the native build under a new prefix and checks what a user then
# has: the runner, its man page and its bash completion, in their places.
#   check_install.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1
cmake=${2:-cmake}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
runner=$prefix/bin/quorvik-report
page=$prefix/share/man/man1/quorvik-report.1
completion=$prefix/share/bash-completion/completions/quorvik-report
[[ -x $runner ]] || fail "no runner at bin/quorvik-report"
[[ -f $page ]] || fail "no man page at share/man/man1/quorvik-report.1"
[[ -f $completion ]] || fail "no completion at share/bash-completion/completions/quorvik-report"
[[ $("$runner" --version) == "quorvik-report 1.0" ]] || fail "the installed runner says $("$runner" --version)"

# The page renders without a warning. Its lists are made from the runner's
# own tables and options when it is built, so it names every flag, file
# kind and format that --help names: one check that the build made it so.
warnings=$(groff -t -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "man page warnings: $warnings"
text=$(groff -t -man -Tascii -rLL=250n -rHY=0 -P-cbu "$page" 2>/dev/null)
help=$("$runner" --help)
diff_help=$("$runner" diff --help)
flags=$(grep -oE -- '--[a-z]+' <<<"$help$diff_help" | sort -u)
extensions=$(sed -n '/^File kinds/,/^$/p' <<<"$help" | grep -oE '^  \.[a-z+]+' | tr -d ' ' | sort -u)
offered=$(sed -n '/^File kinds/,/^$/p' <<<"$help" | grep -v 'when a project lists it' |
  grep -oE '^  \.[a-z+]+' | tr -d ' ' | sort -u)
formats=$(sed -n '/^Formats:/,/^$/p' <<<"$help" | grep -oE '^  [a-z]+  ' | tr -d ' ')
diff_formats=$(sed -n '/^Formats:/,/^$/p' <<<"$diff_help" | grep -oE '^  [a-z]+  ' | tr -d ' ')
[[ -n $flags && -n $extensions && -n $formats && -n $diff_formats ]] ||
  fail "the help lists no flags, no file kinds or no formats"
for word in $flags $extensions $formats $diff_formats; do
  grep -qwF -- "$word" <<<"$text" || fail "the man page does not name $word"
done
for status in 0 1 2 3; do
  grep -qE "^ +$status +" <<<"$text" || fail "the man page does not give exit status $status"
done

# The completion offers flags, their values, and the files the runner counts.
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
mkdir -p "$work/sub"
touch "$work/App.vbp" "$work/Main.FRM" "$work/notes.txt" "$work/tool.dsw"
complete_words() {
  (cd "$work" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
    _quorvik_report; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$completion" "$@")
}
check() {
  local expected=$1
  shift
  local got
  got=$(complete_words "$@")
  [[ $got == "$expected" ]] || fail "completing '$*' gave '$got', not '$expected'"
}
check "--format " quorvik-report --fo
check "$(printf '%s ' $(sort <<<"$formats"))" quorvik-report --format ""
# A file of every kind the runner takes is offered, whatever its case.
kinds=$(mktemp -d)
trap 'rm -rf "$prefix" "$work" "$kinds"' EXIT
expected=""
for extension in $offered; do
  touch "$kinds/k$extension" "$kinds/U${extension^^}"
done
got=$(cd "$kinds" && bash -c 'source "$1"; COMP_WORDS=(quorvik-report ""); COMP_CWORD=1;
  _quorvik_report; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" | sort | tr "\n" " ")
want=$(cd "$kinds" && ls | sort | tr "\n" " ")
[[ $got == "$want" ]] || fail "the completion offered '$got' of '$want'"
check "csv " quorvik-report --format c
check "c " quorvik-report --mode c
check "native windows " quorvik-report --paths ""
check "App.vbp Main.FRM sub tool.dsw " quorvik-report ""
check "notes.txt " quorvik-report -o n
# A value of the user's own is not completed from the folder.
check " " quorvik-report --date ""
check " " quorvik-report -j ""
# A diff is offered as a command, takes saved inventories besides what a
# count takes, and offers its own formats and flags.
touch "$work/base.json"
check "diff " quorvik-report di
check "App.vbp Main.FRM base.json sub tool.dsw " quorvik-report diff ""
check "App.vbp Main.FRM sub tool.dsw " quorvik-report ""
check "$(printf '%s ' $(sort <<<"$diff_formats"))" quorvik-report diff --format ""
check "notes.txt " quorvik-report diff -o n
check "--strict " quorvik-report diff --str
check " " quorvik-report diff --da
echo "check_install: the runner, its man page and its completion are in place"
