// Failures the user must see: each is reported on standard error with a
// non-zero exit status, and no net file is written after it.
#include "common/records.h"
#include "engine/core/globals.h"
#include "engine/driver/druv.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A design with one task and a call of it: every file the engine writes.
const char* const design =
	"#module top\ninput a\noutput y\n#endscope\n"
	"#scope top.ta task\n#assign\ntop.ta.s\n+\ntop.ta.p\n1\n#end\nreg input p\nreg output s\n#endscope\n"
	"#always\n#assign\ntop.ta.q\ntop.a\ni1\ni2\ntop.q\no1\no2\n#end\n"
	"#assign\ntop.y\n+\ntop.q\ntop.a\n#end\n";

// Every output file in turn cannot be created (a directory that is not empty
// stands in its place, so removing an old tasks file fails too): the run
// ends with status 1 and a message naming the file.
TEST(Failures, EveryOutputFileThatCannotBeCreatedIsReported)
{
	{
		workdir w;
		w.write("dat", design);
		run_result r = w.druv({"dat"});
		ASSERT_EQ(r.status, 0) << r.err;
		for (const char* name : {"schd", "outio", "dat1", "tasks", "outdn1", "outdn", "outdc1",
					 "outdc", "outlc1", "outlc", "dr1", "dr"})
			EXPECT_TRUE(w.exists(name)) << name << " is not written by a full run";
	}
	struct failing {
		const char* name;
		std::vector<std::string> options;
	};
	const failing cases[] = {
		{"schd", {}},   {"outio", {}},  {"dat1", {}},  {"tasks", {}}, {"outdn1", {}},
		{"outdn", {}},  {"outdc1", {}}, {"outdc", {}}, {"outlc1", {}}, {"outlc", {}},
		{"dr1", {}},    {"dr", {}},     {"funcs", {"-*"}},
	};
	for (const failing& c : cases) {
		SCOPED_TRACE(c.name);
		workdir w;
		w.write("dat", design);
		std::filesystem::create_directory(w.file(c.name));
		w.write(std::string(c.name) + "/keep", "");
		std::vector<std::string> args = {"dat"};
		args.insert(args.end(), c.options.begin(), c.options.end());
		run_result r = w.druv(args);
		EXPECT_EQ(r.status, 1);
		EXPECT_NE(r.err.find(std::string("druv: cannot create file ") + c.name + ":"), std::string::npos)
			<< r.err;
	}
}

// A net file that cannot be written whole (it leads to a full device) is
// reported and removed, so no half-written file passes for a complete one;
// the files written before it stay.
TEST(Failures, FileThatCannotBeWrittenIsReportedAndRemoved)
{
	for (const char* name : {"outdn", "outlc", "dr", "dat1"}) {
		SCOPED_TRACE(name);
		workdir w;
		w.write("dat", design);
		ASSERT_EQ(symlink("/dev/full", w.file(name).c_str()), 0);
		run_result r = w.druv({"dat"});
		EXPECT_EQ(r.status, 1);
		EXPECT_NE(r.err.find(std::string("druv: cannot write file ") + name + ":"), std::string::npos)
			<< r.err;
		EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(w.file(name))));
		EXPECT_TRUE(w.exists("schd"));
	}
}

// A file that is no dump, and options out of range: status 2, a message
// saying why, and no net file.
TEST(Failures, RefusedInputWritesNoNetFile)
{
	struct refused {
		const char* dump;
		std::vector<std::string> options;
		const char* message;
	};
	const refused cases[] = {
		{"", {}, "not a design dump"},
		{"module top;\nendmodule\n", {}, "not a design dump"},
		{"\x7f" "ELF\x02\x01\x01", {}, "not a design dump"},
		{design, {"-sub", "0"}, "-sub takes a unit count from 1 to 10"},
		{design, {"-mul", "11"}, "-mul takes a unit count from 1 to 10"},
		{design, {"-add", "two"}, "-add takes a unit count from 1 to 10"},
		{design, {"-add", "2", "-sub"}, "-sub needs a unit count"},
		{design, {"-P"}, "-P needs a function name"},
	};
	for (const refused& c : cases) {
		SCOPED_TRACE(c.message);
		workdir w;
		w.write("dat", c.dump);
		std::vector<std::string> args = {"dat"};
		args.insert(args.end(), c.options.begin(), c.options.end());
		run_result r = w.druv(args);
		EXPECT_EQ(r.status, 2);
		EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
		for (const char* name : {"outio", "dat1", "outdn", "outdc", "outlc", "dr"})
			EXPECT_FALSE(w.exists(name)) << name;
	}
}

// Running out of memory keeps its text on standard output and says so on
// standard error too, with status 3.
TEST(Failures, OutOfMemoryIsReportedOnStandardError)
{
	EXPECT_EXIT(out_of_memory(), testing::ExitedWithCode(3), "^druv: out of memory\n$");
}

int open_fds()
{
	int n = 0;
	DIR* d = opendir("/proc/self/fd");
	while (d && readdir(d))
		n++;
	if (d)
		closedir(d);
	return n;
}

// The engine run in-process (as the fuzz target runs it) closes every file
// it opened, also when it refuses the dump or the options or cannot open
// the dump: schd, created first, was once left open on those paths.  Forty
// fork-join blocks once passed the step limit and were refused; they now
// take two steps each (80 in all) and run to completion like any design.
TEST(Failures, RefusedRunLeavesNoFileOpen)
{
	workdir w;
	w.write("empty", "");
	w.write("dat", design);
	std::string blocks = "#module top\ninput a\n#endscope\n#always\n";
	for (int i = 0; i < 40; i++)
		blocks += "#fork\n#assign\ntop.x\ntop.z\n#end\n#fkbranch\n#assign\ntop.y\ntop.z\n#end\n"
			  "#join\n#assign\ntop.z\ntop.x\n#end\n";
	w.write("steps", blocks);
	char here[4096];
	ASSERT_NE(getcwd(here, sizeof here), nullptr);
	ASSERT_EQ(chdir(w.path().c_str()), 0);
	struct run {
		std::vector<const char*> argv;
		int status;
	};
	const run runs[] = {
		{{"druv", "empty"}, 2},
		{{"druv", "missing"}, 1},
		{{"druv", "dat", "-add", "0"}, 2},
		{{"druv", "steps"}, 0},
		{{"druv", "dat"}, 0},
	};
	for (const run& r : runs) {
		SCOPED_TRACE(r.argv[1]);
		engine_reset();
		int before = open_fds();
		EXPECT_EQ(druv_main(static_cast<int>(r.argv.size()), r.argv.data()), r.status);
		EXPECT_EQ(open_fds(), before);
		engine_reset();
	}
	ASSERT_EQ(chdir(here), 0);
}

} // namespace
