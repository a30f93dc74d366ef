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
