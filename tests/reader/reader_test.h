// Shared set-up of the reader tests: a clean engine per test, reading a
// fixture dump the way the driver does, and a field-by-field record check.
#pragma once

#include "engine/core/globals.h"
#include "engine/reader/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every field the reader fills in an assign record.
struct rec {
	std::string lhs = "";
	std::string fn = "";
	std::string rhs1 = "";
	std::string rhs2 = "";
	int ind1 = -1;
	int path = 0;
	int level = 0;
	int loop = 0;
	int fork = 0;
	int fu = 0;
	int cmp = 0;
	std::string lhs2 = "";
};

class ReaderTest : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }

	static std::string fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/" + name; }

	// Steps 3, 4 and 6 of a run: preprocessing, then the whole dump.
	static void read_dump(const std::string& path);

	// Writes text to a scratch file and reads it as a dump.
	static void read_text(const std::string& text);
};

std::vector<assign*> records(assign* list);

// Checks every field of every record of list against want, in order, and
// that prev points to the record before.
void expect_records(assign* list, const std::vector<rec>& want);

std::vector<std::string> par_names(const assign* r);

// A scratch file holding text; removed at the end of the scope.
class scratch_file {
public:
	explicit scratch_file(const std::string& text);
	~scratch_file();
	const std::string& path() const { return path_; }

private:
	std::string path_;
};
