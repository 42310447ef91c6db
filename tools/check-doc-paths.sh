#!/bin/sh
# Checks that every path and file name the docs mention exists in the tree.
# Usage: tools/check-doc-paths.sh [source folder [doc files...]]
#   default docs: README.md, docs/*.md, docs/architecture/*.md
# A word counts as a path when it
#   - starts with a top-level entry of the tree and a "/" (game/shell, tools/run.sh,
#     lib/paths for the family lib/paths.h and .cpp),
#   - holds a "/" and ends in .md .h .cpp .sh .cmake .txt (a link, architecture/x.md),
#   - or is a bare source name (stage_file.cpp, main_wnd.*, CMakeLists.txt).
# Paths are read from the source folder (or, when they do not start there,
# from the doc's own folder); "*" matches within one name. Bare names must
# exist somewhere in the tree. Windows-form names (backslashes), absolute
# paths, names with a placeholder (fuzz_<kind>.cpp) and the build's output
# (build/, ready/) are not the tree's and are not checked. Prints each missing path as "doc:line: path"; exits 1 if any.
set -e
ROOT="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
[ $# -gt 0 ] && shift
cd "$ROOT"
if [ $# -eq 0 ]; then set -- README.md docs/*.md docs/architecture/*.md; fi

# Every file and folder of the tree, build folders and .git left out.
TREE="$(mktemp)"
trap 'rm -f "$TREE"' EXIT
find . \( -name .git -o -path './build*' \) -prune -o -print | sed -n 's|^\./||p' > "$TREE"

awk -v treefile="$TREE" '
function globre(g,   r) {
    r = g
    gsub(/[.+]/, "\\\\&", r)
    gsub(/\*/, "[^/]*", r)
    return "^" r "$"
}
function exists(p,   re, k) {
    if (p in tree) return 1
    if (p !~ /\*/) return 0
    re = globre(p)
    for (k in tree) if (k ~ re) return 1
    return 0
}
function named(n,   re, k) {
    if (n in base) return 1
    if (n !~ /\*/) return 0
    re = globre(n)
    for (k in base) if (k ~ re) return 1
    return 0
}
BEGIN {
    while ((getline line < treefile) > 0) {
        sub(/\/$/, "", line)
        tree[line] = 1
        n = split(line, parts, "/")
        base[parts[n]] = 1
        if (n == 1) top[line] = 1
    }
    missing = 0
}
FNR == 1 {
    docdir = FILENAME
    if (!sub(/\/[^\/]*$/, "", docdir)) docdir = "."
}
{
    text = $0
    gsub(/[A-Za-z0-9_.\/*+-]*<[^<>]*>[A-Za-z0-9_.\/*+-]*/, " ", text)  # a placeholder: no one path
    gsub(/[^A-Za-z0-9_.\/*+-]/, " ", text)
    n = split(text, words, " ")
    for (i = 1; i <= n; i++) {
        w = words[i]
        sub(/\.+$/, "", w)
        if (w == "" || w ~ /^\//) continue
        if (w ~ /\//) {
            first = w
            sub(/\/.*/, "", first)
            sub(/\/+$/, "", w)
            if (first in top) ok = exists(w) || (w !~ /\.[A-Za-z*]+$/ && exists(w ".h"))
            else if ((first == ".." || first !~ /^\./) && w ~ /\.(md|h|cpp|sh|cmake|txt)$/) {
                rel = (docdir == ".") ? w : docdir "/" w
                while (rel ~ /[^\/]+\/\.\.\//) sub(/[^\/]+\/\.\.\//, "", rel)
                ok = exists(w) || exists(rel)
            } else continue
        } else if (w ~ /^[A-Za-z0-9_+-][A-Za-z0-9_.*+-]*\.(cpp|h|md|sh|cmake)$/ || w == "CMakeLists.txt" ||
                   w ~ /^[a-z0-9_]+\.\*$/) {
            ok = named(w)
        } else continue
        if (!ok) { print FILENAME ":" FNR ": " w; missing = 1 }
    }
}
END { exit missing }
' "$@"
