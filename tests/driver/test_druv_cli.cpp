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

} // namespace
