# Sourced by the benchmarks that measure a Windows program's CPU under Wine.

# The Linux process that runs a Windows program under Wine in the given
# prefix (other sessions on the machine may run the same program): its
# first argument is the program's path.
find_process() {  # PROGRAM PREFIX
  local pid first
  for pid in /proc/[0-9]*; do
    first=$({ tr '\0' '\n' <"$pid/cmdline"; } 2>/dev/null | head -n 1) || continue
    case "$first" in *\\"$1" | */"$1") ;; *) continue ;; esac
    { tr '\0' '\n' <"$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$2" || continue
    echo "${pid#/proc/}"
    return 0
  done
  echo "$(basename "$0"): no process runs $1 in $2" >&2
  return 1
}

# The CPU time the process's threads have run, in nanoseconds, from the
# scheduler's own account (the first field of each thread's schedstat):
# whole clock ticks (10 ms) are too coarse for a process that is nearly
# always asleep. A thread that ends between two readings takes its time
# with it; the programs measured start theirs before the hold.
cpu_ns() {  # PID
  local sum=0 run _ task
  for task in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$task" 2>/dev/null || continue
    sum=$((sum + run))
  done
  [ "$sum" -gt 0 ] || return 1
  echo "$sum"
}

# Prints the CPU seconds between two cpu_ns readings, to the microsecond.
cpu_seconds() {  # START_NS END_NS
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f\n", (b - a) / 1e9 }'
}
