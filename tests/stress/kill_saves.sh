#!/usr/bin/env bash
# Shoots a process that saves every store of a data folder over and over (bench/store_writer:
# preferences, replays, the game-services profile, analytics) with SIGKILL, KILLS times, at a
# random moment of its writing. Each next writer holds the folder before it writes, so it must
# find every store loadable and no temporary left. Every hundred kills, and after the last, the
# game itself starts on the folder: it must load every store without a complaint (the level list
# loads the replays), and once it holds the folder no temporary older than it may be left.
# Analytics lines must each be whole JSON. Prints what the kills left behind, for the record.
#   tests/stress/kill_saves.sh BUILD_DIR [KILLS]      (BUILD_DIR holds curbside and store_writer)
set -euo pipefail
build=$(cd "$1" && pwd)
kills=${2:-1000}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
cat >"$work/check.txt" <<'EOF'
set pref PolicyAgreed int 1
wait 4
get scene
click MainMenuCanvas/MainMenuPanel/PlayButton
frames 2
get text MainMenuCanvas/LevelSelection/Level1/Face/BestTime
get pref round
EOF

fail() {
  echo "FAILED after $i kills: $*" >&2
  exit 1
}

# The game on the folder: every store loads, and nothing older than it is left.
check_with_the_game() {
  touch "$work/stamp"
  sleep 0.01
  local out
  out=$("$build/curbside" --headless --data-dir "$data" --content "$root/content" --script "$work/check.txt" 2>&1) ||
    fail "the game's check run failed: $out"
  grep -E "could not be loaded|could not be read|cannot be read|refused" "$data/curbside.log" &&
    fail "the game found a damaged store"
  [[ $(grep -c "^MainMenu$" <<<"$out") == 1 ]] || fail "the game did not reach its menu: $out"
  grep -q "^BEST " <<<"$out" || fail "the level list shows no best park: $out"
  local stale
  stale=$(find "$data" -name '*.tmp-*' ! -newer "$work/stamp")
  [[ -z $stale ]] || fail "temporaries older than the running copy are left: $stale"
  python3 - "$data" <<'EOF' || fail "an analytics line is not whole"
import json, pathlib, sys
for name in ("analytics.jsonl", "analytics.jsonl.1"):
    path = pathlib.Path(sys.argv[1]) / name
    if path.exists():
        for line in path.read_text().splitlines():
            json.loads(line)
EOF
  game_checks=$((game_checks + 1))
}

left=0 removed_by_game=0 game_checks=0 i=0
started=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  "$build/store_writer" "$data" "$root/content" >"$work/writer.out" 2>&1 &
  pid=$!
  # Shot only once it is writing: after it has said what it found loads.
  for ((wait = 0; wait < 500; wait++)); do
    grep -q "every store loads" "$work/writer.out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  [[ $status == 137 ]] || fail "the writer ended by itself (status $status): $(cat "$work/writer.out")"
  if compgen -G "$data/*.tmp-*" >/dev/null; then left=$((left + 1)); fi
  if ((i % 100 == 0)); then
    before=$(find "$data" -name '*.tmp-*' | wc -l)
    check_with_the_game
    removed_by_game=$((removed_by_game + before))
  fi
done
if ((kills % 100 != 0)); then check_with_the_game; fi
rounds=$(sed -n 's/^round \([0-9]*\):.*/\1/p' "$work/writer.out")
echo "$kills kills in $(($(date +%s) - started)) s: $left left a temporary behind, each removed by the next" \
  "start ($removed_by_game of them by the game itself); $game_checks checks by the game found every store" \
  "loadable; the writers saved $rounds rounds of every store between them."
