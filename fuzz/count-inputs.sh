#!/bin/sh
# Counts the inputs that the jobs of a fuzz target have run, from their
# logs: fuzz/count-inputs.sh BUILD_DIR TARGET [SINCE], where SINCE is a
# log's time stamp (YYYYmmdd-HHMMSS, or a prefix of it such as
# 20270105-04) and only the logs started at or after it are counted.
# A job that has ended gives its closing count
# (stat::number_of_executed_units); a job still running gives the last
# count it printed, so the sum is a little low while jobs run.  The
# findings are the logs that name a test unit written.
set -u
[ $# -ge 2 ] || { echo "usage: fuzz/count-inputs.sh BUILD_DIR TARGET [SINCE]" >&2; exit 2; }
logs=$1/$2/logs
since=${3:-}
[ -d "$logs" ] || { echo "count-inputs.sh: no logs in $logs" >&2; exit 1; }
total=0
jobs=0
findings=0
for log in "$logs"/fuzz-*.log; do
	[ -f "$log" ] || continue
	stamp=${log##*/fuzz-}
	stamp=${stamp%.log}
	# The stamps sort as texts (expr compares texts that are no numbers).
	if [ -n "$since" ] && [ "$(expr "x$stamp" \< "x$since")" = 1 ]; then
		continue
	fi
	runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
	[ -n "$runs" ] || runs=$(grep -ao '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
	total=$((total + ${runs:-0}))
	jobs=$((jobs + 1))
	grep -aq 'Test unit written to' "$log" && findings=$((findings + 1))
done
echo "$2: $total inputs in $jobs logs, $findings with a finding"
