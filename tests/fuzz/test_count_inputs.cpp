// fuzz/count-inputs.sh on logs written by hand: a job that ended gives
// its closing count, a job still running the last count it printed, and
// only the logs stamped at or after SINCE are counted.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string SCRIPT = SOURCE_DIR "/fuzz/count-inputs.sh";

// BUILD/engine/logs with four jobs' logs:
//   035253: ended, 1234 inputs (a pulse line of 1024 before its stats);
//   041000: still running, last printed 20000;
//   042000: ended after a finding, 77 inputs;
//   the day before: ended, 5000 inputs.
void write_logs(const workdir& w)
{
	std::filesystem::create_directories(w.file("build/engine/logs"));
	w.write("build/engine/logs/fuzz-20270105-035253-100.log",
	        "INFO: Seed: 1\n#1024\tpulse  cov: 10 ft: 20 corp: 3/40b exec/s: 500 rss: 50Mb\n"
	        "Done 1234 runs in 3 second(s)\nstat::number_of_executed_units: 1234\n"
	        "stat::average_exec_per_sec:     411\n");
	w.write("build/engine/logs/fuzz-20270105-041000-200.log",
	        "#16384\tpulse  cov: 10 ft: 20 corp: 3/40b exec/s: 500 rss: 50Mb\n"
	        "#20000\tNEW    cov: 11 ft: 21 corp: 4/41b lim: 4096 exec/s: 500 rss: 50Mb L: 3/4 MS: 1 ChangeBit-\n");
	w.write("build/engine/logs/fuzz-20270105-042000-300.log",
	        "==9==ERROR: AddressSanitizer: heap-buffer-overflow\n"
	        "artifact_prefix='a/'; Test unit written to a/crash-0\n"
	        "stat::number_of_executed_units: 77\n");
	w.write("build/engine/logs/fuzz-20270104-235959-400.log", "stat::number_of_executed_units: 5000\n");
}

struct count_case {
	const char* since; // empty: every log
	const char* out;
};

const count_case count_cases[] = {
    {"", "engine: 26311 inputs in 4 logs, 1 with a finding\n"},
    // A prefix of a stamp: the logs of that day from 04:00 on.
    {"20270105-04", "engine: 20077 inputs in 2 logs, 1 with a finding\n"},
    // A whole stamp counts its own log.
    {"20270105-035253", "engine: 21311 inputs in 3 logs, 1 with a finding\n"},
    {"20270106", "engine: 0 inputs in 0 logs, 0 with a finding\n"},
};

class CountInputs : public testing::TestWithParam<count_case> {};

TEST_P(CountInputs, SumsTheLogsFromTheStamp)
{
	workdir w;
	write_logs(w);
	std::vector<std::string> argv = {"/bin/sh", SCRIPT, w.file("build"), "engine"};
	if (*GetParam().since)
		argv.push_back(GetParam().since);
	run_result r = w.run(argv);
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Logs, CountInputs, testing::ValuesIn(count_cases));

TEST(CountInputs, ATargetWithoutLogsIsAnError)
{
	workdir w;
	run_result r = w.run({"/bin/sh", SCRIPT, w.file("build"), "ivl"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_NE(r.err.find("no logs in"), std::string::npos) << r.err;
}

} // namespace
