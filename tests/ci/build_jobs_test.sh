#!/usr/bin/env bash
# tools/play.sh builds with as many jobs as the player's own limit allows: CMAKE_BUILD_PARALLEL_LEVEL
# first, then the -j of MAKEFLAGS, else one a processor; and it says how many.
# Usage: build_jobs_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"
export STEP_LOG_DIR="$work/logs"
source "$source_dir/tools/steps.sh"
failed=0
processors=$(nproc)
# level | makeflags | expected
while IFS='|' read -r level makeflags expected; do
  [[ -z "$expected" ]] && continue
  [[ "$expected" == nproc ]] && expected=$processors
  got=$(unset CMAKE_BUILD_PARALLEL_LEVEL MAKEFLAGS
        [[ -n "$level" ]] && export CMAKE_BUILD_PARALLEL_LEVEL="$level"
        [[ -n "$makeflags" ]] && export MAKEFLAGS="$makeflags"
        build_jobs)
  if [[ "$got" != "$expected" ]]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL='$level' MAKEFLAGS='$makeflags': $got jobs, not $expected"
    failed=1
  fi
done <<'CASES'
||nproc
2||2
2|-j7|2
|-j3|3
|-j 5 --no-print-directory|5
|--jobs=6|6
|--jobserver-auth=3,4 -j9|9
zero||nproc
0|-j2|2
|-k|nproc
CASES
# The step names the number it builds with, and builds with it (a fake cmake records its options).
mkdir -p bin
cat > bin/cmake <<'FAKE'
#!/usr/bin/env bash
echo "$*" > "$STEP_LOG_DIR/cmake-options"
echo "[100%] Built target demo"
FAKE
chmod +x bin/cmake
said=$(PATH="$work/bin:$PATH" CMAKE_BUILD_PARALLEL_LEVEL=3 build_step demo)
if [[ "$said" != *"building demo with 3 jobs ... ok"* ]]; then
  echo "the build step said: $said"
  failed=1
fi
if [[ "$(cat "$STEP_LOG_DIR/cmake-options")" != "--build build -j 3 --target demo" ]]; then
  echo "the build ran with: $(cat "$STEP_LOG_DIR/cmake-options")"
  failed=1
fi
exit "$failed"
