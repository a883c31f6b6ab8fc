// Replays the fuzz target's seed corpus (fuzz/corpus) and every input that
// once crashed, hung or leaked (fuzz/crashes) through the druv program, so a
// fixed fault stays fixed.  An input is split as the fuzz target splits it:
// the dump's bytes up to the first NUL, then the option words.  Every run
// must end by itself (within the time limit), without a sanitizer report,
// with an exit status the engine gives on purpose, and a failing run says
// why on standard error.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> inputs_in(const std::string& dir)
{
	std::vector<std::string> files;
	for (const fs::directory_entry& e : fs::directory_iterator(dir))
		if (e.is_regular_file() && e.path().filename().string()[0] != '.' &&
		    e.path().filename() != "README")
			files.push_back(e.path().string());
	std::sort(files.begin(), files.end());
	return files;
}

// The option words after the first NUL, separated by blanks, newlines or NULs.
std::vector<std::string> option_words(const std::string& bytes, size_t nul)
{
	std::vector<std::string> words;
	std::string w;
	for (size_t i = nul + 1; i <= bytes.size(); i++) {
		char c = i < bytes.size() ? bytes[i] : '\0';
		if (c == ' ' || c == '\n' || c == '\t' || c == '\0') {
			if (!w.empty() && words.size() < 16)
				words.push_back(w);
			w.clear();
		} else {
			w += c;
		}
	}
	return words;
}

void replay(const std::string& path)
{
	SCOPED_TRACE(path);
	std::string bytes = read_file(path);
	size_t nul = bytes.find('\0');
	workdir w;
	w.write("in.dat", bytes.substr(0, nul));
	std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "60", DRUV_BIN, "in.dat"};
	if (nul != std::string::npos) {
		for (const std::string& word : option_words(bytes, nul))
			argv.push_back(word);
	}
	run_result r = w.run(argv);

	EXPECT_NE(r.status, 137) << "the run did not end within 60 seconds";
	EXPECT_LT(r.status, 128) << "the run ended on a signal";
	EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
	EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
	// 0: done; 1: a file could not be opened or created; 2: refused input or
	// options; 3: out of memory.
	EXPECT_TRUE(r.status >= 0 && r.status <= 3) << "status " << r.status << "\n" << r.err;
	if (r.status == 1 || r.status == 2) {
		EXPECT_FALSE(r.err.empty()) << "a failed run must say why";
	}
}

} // namespace

TEST(FuzzReplay, SeedCorpusRunsCleanly)
{
	std::vector<std::string> files = inputs_in(SOURCE_DIR "/fuzz/corpus");
	ASSERT_GE(files.size(), 20u) << "the seed corpus is missing";
	for (const std::string& f : files)
		replay(f);
}

TEST(FuzzReplay, EveryCrashInputRunsCleanly)
{
	std::vector<std::string> files = inputs_in(SOURCE_DIR "/fuzz/crashes");
	ASSERT_FALSE(files.empty()) << "the regression inputs are missing";
	for (const std::string& f : files)
		replay(f);
}
