#!/bin/sh
# Runs the fuzz target for a given number of seconds: fuzz/run-fuzz.sh
# BUILD_DIR SECONDS.  The working corpus grows in BUILD_DIR/corpus, starting
# from the checked-in seeds (fuzz/corpus) and regression inputs
# (fuzz/crashes); every crash, hang or leak is saved in BUILD_DIR/artifacts
# and the run starts again, so one finding does not end the time given.
# Each run's log stays in BUILD_DIR/logs; the closing lines say how many
# inputs ran and what was found.
set -u
build=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"

start=$(date +%s)
end=$((start + seconds))
total=0
found=0
while [ "$(date +%s)" -lt "$end" ]; do
	left=$((end - $(date +%s)))
	log="$build/logs/fuzz-$(date +%Y%m%d-%H%M%S).log"
	"$build/druv_fuzz" -max_total_time="$left" -close_fd_mask=3 \
		-dict="$root/fuzz/druv.dict" -max_len=4096 -timeout=10 \
		-rss_limit_mb=2048 -print_final_stats=1 \
		-artifact_prefix="$build/artifacts/" \
		"$build/corpus" "$root/fuzz/corpus" "$root/fuzz/crashes" >"$log" 2>&1
	runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
	total=$((total + ${runs:-0}))
	if grep -q 'Test unit written to' "$log"; then
		found=$((found + 1))
		echo "finding (log $log):"
		grep -E '^SUMMARY|^==[0-9]+==ERROR|Test unit written|druv_fuzz:' "$log" | head -n 5
	fi
done
echo "fuzzing ran $(( $(date +%s) - start )) s, $total inputs executed, $found finding(s); artifacts in $build/artifacts"
[ "$found" -eq 0 ]
