// druv as a process around the reader: "-*" and funcs, the refusal of a
// file that is no design dump, and a dump that cannot be opened.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fixture_text(const std::string& name)
{
	return read_file(std::string(FIXTURES_DIR) + "/" + name);
}

// funcs lists the functions the main module calls: g is called there, f
// only by task t2, so only g is listed, with exactly twelve spaces.  The
// run stops after reading: schd and outio are empty, an old tasks file is
// left alone, and no schedule report or net file is written.
TEST(ReaderCli, StarWritesTheFunctionsOfTheMainModuleAndStops)
{
	workdir w;
	w.write("dat", fixture_text("tasks.dat"));
	w.write("tasks", "old\n");
	run_result r = w.druv({"dat", "-*"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.err, "");
	EXPECT_EQ(w.read("funcs"), "g            \n");
	EXPECT_EQ(w.read("schd"), "");
	EXPECT_EQ(w.read("outio"), "");
	EXPECT_EQ(w.read("tasks"), "old\n");
	for (const char* name : {"dat1", "outdn", "outdc", "outlc", "outdn1", "dr"})
		EXPECT_FALSE(w.exists(name)) << name;
}

// Functions are listed in the order of their scopes, not of their calls; a
// function that no assignment calls is left out; an operator line is no
// call.
TEST(ReaderCli, FuncsFollowTheScopeOrder)
{
	workdir w;
	w.write("dat", "#module top\n#endscope\n"
	               "#scope top.f function\n#endscope\n#scope top.h function\n#endscope\n"
	               "#scope top.g function\n#endscope\n#always\n"
	               "#assign\ntop.x\ng@ top.g\ntop.a\ntop.b\n#end\n"
	               "#assign\ntop.y\nf@ top.f\ntop.a\ntop.b\n#end\n"
	               "#assign\ntop.z\n+\ntop.a\ntop.b\n#end\n");
	run_result r = w.druv({"dat", "-*"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("funcs"), "f            \ng            \n");
}

// A design without functions writes an empty funcs.
TEST(ReaderCli, NoFunctionsGiveAnEmptyFuncs)
{
	workdir w;
	w.write("dat", fixture_text("if_else.dat"));
	run_result r = w.druv({"dat", "-*"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_TRUE(w.exists("funcs"));
	EXPECT_EQ(w.read("funcs"), "");
}

// A simulation build in place of the dump: one line on standard error,
// status 2, no outio, no net file, no funcs.
TEST(ReaderCli, FileWithoutModuleLineIsRefused)
{
	workdir w;
	w.write("dat", "#! /usr/bin/vvp\n:ivl_version \"12.0\";\n:module \"top\";\nS_0x1 .scope module, \"top\";\n");
	for (const char* option : {"", "-*"}) {
		SCOPED_TRACE(option);
		run_result r = std::string(option).empty() ? w.druv({"dat"}) : w.druv({"dat", option});
		EXPECT_EQ(r.status, 2);
		ASSERT_FALSE(r.err.empty());
		EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
		EXPECT_NE(r.err.find("#module"), std::string::npos) << r.err;
		for (const char* name : {"outio", "outdn", "outdc", "outlc", "dr", "dat1", "funcs", "tasks"})
			EXPECT_FALSE(w.exists(name)) << name;
	}
}

TEST(ReaderCli, MissingDumpCannotBeOpened)
{
	workdir w;
	for (const char* option : {"", "-*"}) {
		SCOPED_TRACE(option);
		run_result r = std::string(option).empty() ? w.druv({"nodump"}) : w.druv({"nodump", option});
		EXPECT_EQ(r.status, 1);
		EXPECT_EQ(r.err, "cannot open file\n");
		EXPECT_FALSE(w.exists("outio"));
		EXPECT_FALSE(w.exists("funcs"));
	}
}

} // namespace
