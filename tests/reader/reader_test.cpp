/*
 * Feeds dump text to the reader and checks the records that come out. read_text puts its text in a
 * scratch file and hands the path to read_dump, which runs preprocessif before process_file. The
 * results stay in engine globals, whose lists the helpers walk by next.
 */
#include "reader_test.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

scratch_file::scratch_file(const std::string& text)
{
	// mkstemp writes the final name over the X's, so this must be a writable array.
	char name[] = "/tmp/druv-reader-XXXXXX";
	int fd = mkstemp(name);
	if (fd < 0)
		std::abort();
	path_ = name;
	std::FILE* f = fdopen(fd, "w");
	std::fwrite(text.data(), 1, text.size(), f);
	std::fclose(f);
}

scratch_file::~scratch_file()
{
	std::remove(path_.c_str());
}

void ReaderTest::read_dump(const std::string& path)
{
	const char* argv[] = {"druv", path.c_str()};
	// A failed assertion leaves only read_dump; the calling test carries on.
	ASSERT_EQ(preprocessif(2, argv), DUMP_READ) << path;
	std::FILE* f = std::fopen(path.c_str(), "r");
	ASSERT_NE(f, nullptr);
	process_file(f);
	std::fclose(f);
}

void ReaderTest::read_text(const std::string& text)
{
	scratch_file file(text);
	read_dump(file.path());
}

std::vector<assign*> records(assign* list)
{
	std::vector<assign*> out;
	for (assign* r = list; r; r = r->next)
		out.push_back(r);
	return out;
}

void expect_records(assign* list, const std::vector<rec>& want)
{
	std::vector<assign*> got = records(list);
	// Stops on a length mismatch, since the loop indexes want by got's positions.
	ASSERT_EQ(got.size(), want.size());
	for (size_t i = 0; i < got.size(); i++) {
		SCOPED_TRACE("record " + std::to_string(i + 1));
		const assign* r = got[i];
		const rec& w = want[i];
		EXPECT_EQ(r->lhs, w.lhs);
		EXPECT_EQ(r->lhs2, w.lhs2);
		EXPECT_EQ(r->fn, w.fn);
		EXPECT_EQ(r->rhs1, w.rhs1);
		EXPECT_EQ(r->rhs2, w.rhs2);
		EXPECT_EQ(r->ind1, w.ind1);
		EXPECT_EQ(r->path, w.path);
		EXPECT_EQ(r->level, w.level);
		EXPECT_EQ(r->loop, w.loop);
		EXPECT_EQ(r->fork, w.fork);
		EXPECT_EQ(r->fu, w.fu);
		EXPECT_EQ(r->cmp, w.cmp);
		EXPECT_EQ(r->prev, i == 0 ? nullptr : got[i - 1]);
		// Not part of rec: both must still be 0 after reading.
		EXPECT_EQ(r->cnct, 0);
		EXPECT_EQ(r->step, 0);
	}
}

std::vector<std::string> par_names(const assign* r)
{
	std::vector<std::string> out;
	for (const parlist* p = r->par; p; p = p->next)
		out.push_back(p->name);
	return out;
}
