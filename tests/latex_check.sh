#!/usr/bin/env bash
# Compiles each LaTeX explanation given (default: the golden ones in
# tests/data/explain) inside a minimal article with pdflatex, and fails on
# an error or on an overfull box, so that a printed solution never runs off
# the page. Needs pdflatex (Debian's texlive-latex-base).
#
#   tests/latex_check.sh [FILE.tex...]
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- tests/data/explain/*.tex
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for fragment in "$@"; do
  name=$(basename "$fragment" .tex)
  {
    printf '\\documentclass{article}\n\\begin{document}\n'
    cat "$fragment"
    printf '\\end{document}\n'
  } > "$work/$name.tex"
  if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" > /dev/null 2>&1); then
    echo "latex_check: $fragment: pdflatex failed:"
    grep -A3 '^!' "$work/$name.log" | head -20
    status=1
  elif grep -q '^Overfull' "$work/$name.log"; then
    echo "latex_check: $fragment: overfull box:"
    grep -A1 '^Overfull' "$work/$name.log" | head -20
    status=1
  fi
done
((status == 0)) && echo "latex_check: $# fragments compile without an overfull box"
exit $status
