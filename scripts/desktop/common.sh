# Shared by the desktop scripts: where the session's state lives and how a
# recorded process is stopped. Sourced, not run.

# The state directory: --state DIR, else $TOVEL_DESKTOP_STATE.
desktop_state_dir() {
  local dir="${1:-${TOVEL_DESKTOP_STATE:-}}"
  if [[ -z "$dir" || ! -d "$dir" ]]; then
    echo "no desktop session: pass --state DIR or set TOVEL_DESKTOP_STATE (from scripts/desktop/start)" >&2
    return 1
  fi
  echo "$dir"
}

# Appends "PID NAME" to the session's process list; NAME is checked against
# /proc/PID/comm before the process is ever signalled, so that a pid reused
# by an unrelated process after ours ended is left alone.
desktop_record_pid() {
  local dir="$1" pid="$2" name="$3"
  echo "$pid $name" >>"$dir/pids"
}

# Stops one recorded process: TERM, up to 5 s grace, then KILL.
desktop_stop_pid() {
  local pid="$1" name="$2"
  [[ -r /proc/$pid/comm ]] || return 0
  [[ "$(cat /proc/$pid/comm)" == "$name"* ]] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    [[ -e /proc/$pid ]] || return 0
    # A zombie child of ours has ended; nothing more to wait for.
    [[ "$(awk '{print $3}' /proc/$pid/stat 2>/dev/null)" == Z ]] && return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}
