# Shared by the end-to-end scripts of the command-line tools, which need no
# display: a work folder removed at the end, and `expect`, which prints one
# "ok" or "not ok" line a check and counts the failures. Sourced, not run;
# the script ends with `exit $((failures > 0))`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # what, wanted status, status, output, wanted line (or "")
  if [[ $3 -ne $2 ]]; then
    echo "not ok - $1: exit status $3, not $2"
    printf '%s\n' "$4"
    failures=$((failures + 1))
  elif [[ -n $5 ]] && ! grep -qF -- "$5" <<<"$4"; then
    echo "not ok - $1: no \"$5\" in:"
    printf '%s\n' "$4"
    failures=$((failures + 1))
  else
    echo "ok - $1"
  fi
}
