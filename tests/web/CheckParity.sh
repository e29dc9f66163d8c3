#!/usr/bin/env bash
# tests/web/CheckParity.sh NATIVE WEB_JS SOURCE_DIR: plays the bot's script in the desktop headless
# game and in the web headless game under Node, from fresh data folders and the same seed, and
# checks that they end alike: every line printed the same, except the poses, which may differ by
# up to 1 cm, and the same preferences saved. Both builds do the same single-precision sums (Bullet
# takes no SSE path on Linux), but the two C libraries' float sine, cosine, tangent and their
# inverses differ in the last bit for some inputs (exp, log, pow and sqrt agree). That is the whole
# difference: the desktop game given the web C library's sinf, cosf, tanf, asinf, acosf, atanf
# and atan2f (by LD_PRELOAD) prints the web game's lines byte for byte.
set -euo pipefail
native=$1 web=$2 root=$3
script=$root/tests/web/BotLevelsAndEndless.script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/native" "$work/web"
args=(--headless --seed 12345 --content "$root/content" --script "$script")
LANG=C "$native" "${args[@]}" --data-dir "$work/native" >"$work/native.out" 2>"$work/native.err" ||
  { echo "the desktop game failed:"; cat "$work/native.err" "$work/native.out"; exit 1; }
start=$SECONDS
NODE_PATH=/usr/share/nodejs LANG=C node --no-experimental-fetch "$web" "${args[@]}" --data-dir "$work/web" \
  >"$work/web.out" 2>"$work/web.err" || { echo "the web game failed:"; cat "$work/web.err" "$work/web.out"; exit 1; }
echo "the web game ran the script in $((SECONDS - start)) s"

python3 - "$work" <<'PY'
import json, math, re, sys
work = sys.argv[1]
native = open(f"{work}/native.out").read().splitlines()
web = open(f"{work}/web.out").read().splitlines()
pose = re.compile(r"^-?\d+\.\d{3} -?\d+\.\d{3} -?\d+\.\d{3} \d+\.\d -?\d+\.\d$")
faults = []
if len(native) != len(web):
    faults.append(f"the desktop game printed {len(native)} lines, the web game {len(web)}")
worst = 0.0
for n, (a, b) in enumerate(zip(native, web), 1):
    if pose.match(a) and pose.match(b):
        gap = math.dist([float(v) for v in a.split()[:3]], [float(v) for v in b.split()[:3]])
        worst = max(worst, gap)
        print(f"line {n}: pose {a} on the desktop, {gap * 1000:.1f} mm from the web's")
        if gap > 0.01:
            faults.append(f"line {n}: poses {a!r} and {b!r} are {gap * 100:.1f} cm apart")
    elif a != b:
        faults.append(f"line {n}: the desktop game printed {a!r}, the web game {b!r}")
def prefs(folder):
    doc = json.load(open(f"{work}/{folder}/prefs.json"))
    return {e.get("key"): {k: v for k, v in e.items() if k != "key"} for e in doc["entries"]}
a, b = prefs("native"), prefs("web")
for key in sorted(set(a) | set(b)):
    if a.get(key) != b.get(key):
        faults.append(f"prefs.json: {key} is {a.get(key)} on the desktop, {b.get(key)} on the web")
print(f"{len(native)} lines and {len(a)} saved preferences compared; the poses differ by at most {worst * 1000:.1f} mm")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
