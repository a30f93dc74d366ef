# Shared by the README's commands: each step prints one line, and a step's own output only
# when it fails (it is kept in build/logs/ either way).
step_log_dir="${STEP_LOG_DIR:-build/logs}"
mkdir -p "$step_log_dir"

# step "what it does" command...
step() {
  local what="$1"; shift
  local log="$step_log_dir/$(echo "$what" | tr -c 'a-zA-Z0-9\n' '-').log"
  local start=$SECONDS
  printf '%s ... ' "$what"
  if "$@" >"$log" 2>&1; then
    printf 'ok (%ss)\n' "$((SECONDS - start))"
    # A step that could not run here says so on a line of its own, which is always shown.
    grep '^SKIPPED:' "$log" || true
  else
    local status=$?
    printf 'FAILED (%ss)\n' "$((SECONDS - start))"
    cat "$log"
    echo "$what failed with status $status (log: $log)" >&2
    exit "$status"
  fi
}

# How many jobs a build runs: CMAKE_BUILD_PARALLEL_LEVEL when set, else the -jN (-j N,
# --jobs=N) of MAKEFLAGS, else one per processor. A value that is no positive number is ignored.
build_jobs() {
  local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-}"
  if [[ ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    jobs=""
    local flags=" ${MAKEFLAGS:-} "
    if [[ "$flags" =~ [[:space:]](-j[[:space:]]*|--jobs=|--jobs[[:space:]]+)([1-9][0-9]*)[[:space:]] ]]; then
      jobs="${BASH_REMATCH[2]}"
    fi
  fi
  echo "${jobs:-$(nproc)}"
}

# each_step "what it does" command...: a step as above whose failure is recorded, and the run
# goes on to the next; steps_summary then lists the steps that failed.
failed_steps=()
each_step() {
  (step "$@") || failed_steps+=("$1")
}

# steps_summary: fails, naming each, when a step of each_step failed.
steps_summary() {
  ((${#failed_steps[@]} == 0)) && return 0
  echo "${#failed_steps[@]} of the steps failed:"
  printf '  %s\n' "${failed_steps[@]}"
  return 1
}

# build_step TARGET...: builds the targets as a step with build_jobs jobs, saying how many, its
# progress (the build's percentage, or its count of steps under Ninja) one line updated in place
# when standard output is a terminal.
build_step() {
  local log="$step_log_dir/building.log"
  local start=$SECONDS status jobs
  jobs="$(build_jobs)"
  printf 'building %s with %s jobs ... ' "$*" "$jobs"
  set +e
  cmake --build build -j "$jobs" --target "$@" 2>&1 | tee "$log" |
    build_progress "building $* with $jobs jobs ... "
  status=${PIPESTATUS[0]}
  set -e
  if ((status == 0)); then
    printf 'ok (%ss)\n' "$((SECONDS - start))"
  else
    printf 'FAILED (%ss)\n' "$((SECONDS - start))"
    cat "$log"
    echo "building $* failed with status $status (log: $log)" >&2
    exit "$status"
  fi
}

# Reads a build's output and redraws "HEAD PROGRESS" on the terminal's current line.
build_progress() {
  local head="$1" line done=""
  while IFS= read -r line; do
    if [[ "$line" =~ ^\[\ *([0-9]+%)\] || "$line" =~ ^\[([0-9]+/[0-9]+)\] ]]; then
      if [[ -t 1 && "${BASH_REMATCH[1]}" != "$done" ]]; then
        done="${BASH_REMATCH[1]}"
        printf '\r\033[K%s%s ' "$head" "$done"
      fi
    fi
  done
  if [[ -t 1 && -n "$done" ]]; then printf '\r\033[K%s' "$head"; fi
}
