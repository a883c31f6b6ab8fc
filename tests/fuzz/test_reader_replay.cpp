// Replays the seed corpus and every saved finding of the readers' fuzz
// targets (fuzz/<target>/corpus, fuzz/<target>/crashes) through the
// programs themselves: each input is an archive of files (fuzz/archive.h),
// unpacked into a scratch directory, and read there by
//   check:  druv-check --max-states 2000 DIR
//   sim:    druv-sim --max-firings 2000 DIR
//   export: druv-export --pnml out.pnml --dot out.dot DIR
//   viewer: quilbor --export out.svg DIR
// Every run must end by itself, without a sanitizer report, with a status
// the program gives on purpose; a refusal (status 2, for the viewer 1) says
// why on standard error, prints nothing on standard output and writes no
// output file.
#include "fuzz/archive.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct reader {
	const char* target;
	std::vector<std::string> args; // after the program, before the directory
	int refusal;                   // the status of a refused input
	std::vector<std::string> outputs;
};

void PrintTo(const reader& r, std::ostream* o)
{
	*o << r.target;
}

const reader readers[] = {
    {"check", {DRUV_CHECK, "--max-states", "2000"}, 2, {}},
    {"sim", {DRUV_SIM, "--max-firings", "2000"}, 2, {}},
    {"export", {DRUV_EXPORT, "--pnml", "out/nets.pnml", "--dot", "out/nets.dot"}, 2, {"out"}},
    {"viewer", {QUILBOR_BIN, "--export", "out/diagram.svg"}, 1, {"out"}},
};

void replay(const reader& r, const std::string& path)
{
	SCOPED_TRACE(path);
	workdir w;
	fs::create_directory(w.file("in"));
	fs::create_directory(w.file("out"));
	ASSERT_TRUE(archive::write_files(w.file("in"), archive::unpack(read_file(path))));
	std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "60"};
	argv.insert(argv.end(), r.args.begin(), r.args.end());
	argv.push_back("in");
	run_result res = w.run(argv);

	EXPECT_NE(res.status, 137) << "the run did not end within 60 seconds";
	EXPECT_LT(res.status, 128) << "the run ended on a signal";
	EXPECT_EQ(res.err.find("Sanitizer"), std::string::npos) << res.err;
	EXPECT_EQ(res.err.find("runtime error"), std::string::npos) << res.err;
	EXPECT_TRUE(res.status >= 0 && res.status <= 2) << "status " << res.status << "\n" << res.err;
	if (res.status == r.refusal) {
		EXPECT_FALSE(res.err.empty()) << "a refusal must say why";
		EXPECT_EQ(res.out, "") << "a refusal printed a result";
		for (const std::string& o : r.outputs)
			EXPECT_TRUE(fs::is_empty(w.file(o))) << "a refusal wrote a file";
	}
}

class ReaderReplay : public testing::TestWithParam<reader> {};

TEST_P(ReaderReplay, SeedCorpusRunsCleanly)
{
	std::vector<std::string> files = files_in(std::string(SOURCE_DIR "/fuzz/") + GetParam().target + "/corpus");
	ASSERT_GE(files.size(), 5u) << "the seed corpus is missing";
	for (const std::string& f : files)
		replay(GetParam(), f);
}

TEST_P(ReaderReplay, EveryCrashInputRunsCleanly)
{
	for (const std::string& f : files_in(std::string(SOURCE_DIR "/fuzz/") + GetParam().target + "/crashes"))
		replay(GetParam(), f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReaderReplay, testing::ValuesIn(readers),
                         [](const testing::TestParamInfo<reader>& i) { return std::string(i.param.target); });

} // namespace
