// druv as a process: exit status, standard error, files left behind.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DruvCli, MissingDumpSaysCannotOpenFileAndLeavesOnlySchd)
{
	workdir w;
	run_result r = w.druv({"dat"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, "cannot open file\n");
	EXPECT_TRUE(w.exists("schd"));
	EXPECT_FALSE(w.exists("outio"));
	EXPECT_FALSE(w.exists("dat1"));
}

TEST(DruvCli, NoArgumentAtAllIsAMissingDump)
{
	workdir w;
	run_result r = w.druv({});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, "cannot open file\n");
}

TEST(DruvCli, RefusedOptionExitsTwoNamingTheOption)
{
	workdir w;
	w.write("dat", "#module top\n#endscope\n");
	run_result r = w.druv({"dat", "-add", "12"});
	EXPECT_EQ(r.status, 2);
	EXPECT_NE(r.err.find("-add"), std::string::npos) << r.err;
	EXPECT_FALSE(w.exists("outio"));

	r = w.druv({"dat", "-mul"});
	EXPECT_EQ(r.status, 2);
	EXPECT_NE(r.err.find("-mul"), std::string::npos) << r.err;
}

TEST(DruvCli, PrintsTheOptionsItUnderstood)
{
	workdir w;
	w.write("dat", "#module top\n#endscope\n");
	run_result r = w.druv({"dat", "-sub", "2", "-add", "3"});
	EXPECT_NE(r.out.find("NOADD=3 argv1=dat argv2=-sub"), std::string::npos) << r.out;
}

TEST(DruvCli, SchdThatCannotBeCreatedIsReported)
{
	workdir w;
	w.write("dat", "#module top\n#endscope\n");
	std::filesystem::create_directory(w.file("schd"));  // a directory where the file goes
	run_result r = w.druv({"dat"});
	EXPECT_NE(r.status, 0);
	EXPECT_NE(r.err.find("schd"), std::string::npos) << r.err;
}

// "-*" only lists the functions: a full run's results stay byte for byte
// (the environment asks for the list whenever Pipeline Options opens), and
// funcs is the only file written.  Checked after a full run of gcd, in an
// empty folder, and with a dump that cannot be opened.
TEST(DruvCli, FunctionListLeavesEveryOtherFileAsItWas)
{
	const std::string design = "#module top\n#endscope\n";
	workdir w;
	w.write("dat", read_file(SOURCE_DIR "/examples/dumps/gcd.dat"));
	run_result full = w.druv({"dat"});
	ASSERT_EQ(full.status, 0) << full.err;
	const char* kept[] = {"schd", "outio", "dat1", "outdc", "outlc", "outdn", "dr"};
	std::vector<std::string> before;
	for (const char* f : kept) {
		ASSERT_TRUE(w.exists(f)) << f;
		before.push_back(w.read(f));
	}
	ASSERT_FALSE(before[1].empty()) << "outio lists the ports";
	run_result list = w.druv({"dat", "-*"});
	EXPECT_EQ(list.status, 0) << list.err;
	EXPECT_TRUE(w.exists("funcs"));
	for (size_t i = 0; i < std::size(kept); i++)
		EXPECT_EQ(w.read(kept[i]), before[i]) << kept[i];

	// Nothing of a full run yet: "-*" makes no schd or outio either.
	workdir fresh;
	fresh.write("dat", design);
	EXPECT_EQ(fresh.druv({"dat", "-*"}).status, 0);
	EXPECT_EQ(fresh.read("funcs"), "");
	EXPECT_FALSE(fresh.exists("schd"));
	EXPECT_FALSE(fresh.exists("outio"));

	workdir missing;
	missing.write("schd", "old\n");
	run_result r = missing.druv({"dat", "-*"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, "cannot open file\n");
	EXPECT_EQ(missing.read("schd"), "old\n");
	EXPECT_FALSE(missing.exists("funcs"));
}

} // namespace
