#!/usr/bin/env bash
# contourist on large pictures, as hyperfine times it and /usr/bin/time -v measures its peak
# memory (the release build: cmake --build --preset release --target benchmarks):
#
#   corner:  --import of a 4000 x 4000 PNG (top-left 200 x 200 kept) against the same for a
#            200 x 200 PNG. Target: at most 2x the time, under 40 MB peak.
#   fit:     --import --fit of the 4000 x 4000 PNG against libpng's own full decode of it
#            (bench/floors/png_decode_floor). Target: at most 1.5x.
#
# Usage: bench/contourist-pictures.sh [BUILD_DIR] (default build/release). Prints each
# figure as a ratio, with the load beside it.
set -euo pipefail
build=${1:-build/release}
contourist="$build/bin/contourist"
floor="$build/bench/floors/png_decode_floor"
for program in "$contourist" "$floor"; do
  [ -x "$program" ] || { echo "contourist-pictures: $program is missing; build the benchmarks" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/contourist-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A height picture of hills with fine detail, 8-bit grey, so the file is as large as a real one.
convert -size 4000x4000 -seed 7 plasma:grey40-grey60 -blur 0x2 -colorspace Gray -depth 8 \
  +noise Gaussian -attenuate 0.3 "PNG8:$work/big-rgb.png" 2>/dev/null ||
  convert -size 4000x4000 -seed 7 plasma: -colorspace Gray -depth 8 "$work/big-rgb.png"
convert "$work/big-rgb.png" -colorspace Gray -depth 8 "PNG:$work/big.png"
convert "$work/big.png" -crop 200x200+0+0 +repage "PNG:$work/small.png"
ls -l "$work/big.png" "$work/small.png" | awk '{print "picture:", $5, "bytes", $9}'

peak() {  # peak resident memory of one run, in MB
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ {printf "%.1f", $6 / 1024}'
}

uptime
hyperfine --warmup 3 --runs 30 -N --export-json "$work/times.json" \
  -n small "$contourist --import $work/small.png --export $work/s.hmp" \
  -n corner "$contourist --import $work/big.png --export $work/c.hmp" \
  -n fit "$contourist --import $work/big.png --fit --export $work/f.hmp" \
  -n libpng-full "$floor $work/big.png" >/dev/null
uptime
python3 - "$work/times.json" <<'PY'
import json, sys
runs = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
for name, value in runs.items():
    print(f"{name:12s} median {value * 1000:7.1f} ms")
print(f"corner / small      {runs['corner'] / runs['small']:.2f}x  (target at most 2x)")
print(f"fit / libpng-full   {runs['fit'] / runs['libpng-full']:.2f}x  (target at most 1.5x)")
PY
echo "peak memory: small $(peak "$contourist" --import "$work/small.png" --export "$work/s.hmp") MB," \
  "corner $(peak "$contourist" --import "$work/big.png" --export "$work/c.hmp") MB (target under 40)," \
  "fit $(peak "$contourist" --import "$work/big.png" --fit --export "$work/f.hmp") MB"
