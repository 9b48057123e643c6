#!/usr/bin/env bash
# Captures what the sim programs produce, to show that a change leaves behaviour alone.
#   scripts/vergleich.sh BUILD OUT [N]   the scenario suite's runs (OUT/szenario/<test>/<n>/) and N
#                                        seeded scripted sessions (OUT/sitzungen/, default 300)
#   scripts/vergleich.sh --diff A B      compares two such captures; exit 0 when identical
# Build both trees with the tests (-DTAKTWART_TESTS=ON). Every capture holds exit status, standard
# output and error, screen and attribute dumps, clock log, PNGs, DAT, INI and LOG files, with the
# scratch and build paths replaced by @DIR@ and @BUILD@.
set -euo pipefail
if [ "${1:-}" = "--diff" ]; then
    [ $# = 3 ] || { echo "usage: $0 --diff A B"; exit 2; }
    if diff -r -q "$2" "$3" >/tmp/vergleich-diff.$$; then
        echo "identical: $(find "$2" -type f | wc -l) files"
        rm -f /tmp/vergleich-diff.$$
    else
        echo "DIFFERENT: $(wc -l </tmp/vergleich-diff.$$) entries (list in /tmp/vergleich-diff.$$)"
        head -n 20 /tmp/vergleich-diff.$$
        exit 1
    fi
    exit 0
fi
[ $# -ge 2 ] || { echo "usage: $0 BUILD OUT [N] | $0 --diff A B"; exit 2; }
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out/szenario"
out=$(cd "$out" && pwd)
cd "$(dirname "$0")/.."
TAKTWART_VERGLEICH="$out/szenario" ctest --test-dir "$build" -j"$(nproc)" -E '^(e2e_|install_|include_check|format_check|clang_|texte_|cp437_)' \
    >"$out.ctest.log" 2>&1 || { echo "the scenario suite failed, see $out.ctest.log"; tail -n 5 "$out.ctest.log"; exit 1; }
python3 scripts/vergleich_sitzungen.py "$build" "$out/sitzungen" "${3:-300}"
echo "$out: $(find "$out/szenario" -mindepth 1 -maxdepth 1 | wc -l) scenario tests, $(find "$out/sitzungen" -mindepth 1 -maxdepth 1 | wc -l) sessions, $(find "$out" -type f | wc -l) files"
