#!/usr/bin/env bash
# contourist on large pictures, as hyperfine times it and /usr/bin/time -v measures its peak
# memory (the release build: cmake --build --preset release --target benchmarks):
#
#   corner:  --import of a 4000 x 4000 PNG (top-left 200 x 200 kept) against the same for a
#            200 x 200 PNG. Target: at most 2x the time, under 40 MB peak.
#   fit:     --import --fit of the 4000 x 4000 PNG against libpng's own full decode of it
#            (bench/floors/png_decode_floor). Target: at most 1.5x.
#   formats: the corner of the same 4000 x 4000 picture against its 200 x 200 crop, and its
#            peak memory, in every other kind contourist reads: 16-bit grey PNG, interlaced
#            (Adam7) PNG, JPEG, 24-bit BMP, 8-bit RLE BMP and GIF (BENCH_FORMATS=0 leaves
#            them out). Interlaced pictures cannot stop early (every pass covers the whole
#            picture): for them only the memory is bounded.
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
echo "peak memory (png): small $(peak "$contourist" --import "$work/small.png" --export "$work/s.hmp") MB," \
  "corner $(peak "$contourist" --import "$work/big.png" --export "$work/c.hmp") MB (target under 40)," \
  "fit $(peak "$contourist" --import "$work/big.png" --fit --export "$work/f.hmp") MB"

[ "${BENCH_FORMATS:-1}" = 0 ] && exit 0
# name, ImageMagick's output prefix and options, file extension
formats=(
  "png16|PNG:|-depth 16 -define png:bit-depth=16 -define png:color-type=0|png"
  "png-adam7|PNG:|-interlace PNG|png"
  "jpeg|JPEG:|-quality 90|jpg"
  "bmp24|BMP3:|-type TrueColor|bmp"
  "bmp-rle8|BMP3:|-type Palette -colors 256 -compress RLE|bmp"
  "gif|GIF:|-colors 256|gif"
)
hyperfine_args=()
for entry in "${formats[@]}"; do
  IFS='|' read -r name prefix options ext <<<"$entry"
  # shellcheck disable=SC2086 # the options are separate words
  convert "$work/big.png" $options "$prefix$work/big-$name.$ext"
  # shellcheck disable=SC2086
  convert "$work/big.png" -crop 200x200+0+0 +repage $options "$prefix$work/small-$name.$ext"
  hyperfine_args+=(-n "small-$name" "$contourist --import $work/small-$name.$ext --export $work/s.hmp"
    -n "corner-$name" "$contourist --import $work/big-$name.$ext --export $work/c.hmp")
done
ls -l "$work"/big-*.* | awk '{print "picture:", $5, "bytes", $9}'
uptime
hyperfine --warmup 2 --runs "${BENCH_FORMAT_RUNS:-15}" -N --export-json "$work/formats.json" \
  "${hyperfine_args[@]}" >/dev/null
uptime
python3 - "$work/formats.json" <<'PY'
import json, sys
runs = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
for name in [n[len("corner-"):] for n in runs if n.startswith("corner-")]:
    small, corner = runs["small-" + name], runs["corner-" + name]
    print(f"{name:10s} small {small * 1000:6.1f} ms  corner {corner * 1000:7.1f} ms"
          f"  corner / small {corner / small:5.2f}x  (target at most 2x)")
PY
for entry in "${formats[@]}"; do
  IFS='|' read -r name prefix options ext <<<"$entry"
  echo "peak memory ($name): small $(peak "$contourist" --import "$work/small-$name.$ext" --export "$work/s.hmp") MB," \
    "corner $(peak "$contourist" --import "$work/big-$name.$ext" --export "$work/c.hmp") MB (target under 40)"
done
