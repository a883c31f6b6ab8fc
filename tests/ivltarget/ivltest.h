// Shared set-up of the target module tests: compiling a Verilog source with
// druv-iverilog in a scratch directory, reading the dump with the engine's
// reader in this process, and a field-by-field record check.
#pragma once

#include "engine/core/globals.h"
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes source as file name in w and runs druv-iverilog on it with the
// extra arguments first (for example -o dat).
run_result compile(const workdir& w, const std::string& name, const std::string& source,
                   const std::vector<std::string>& args = {"-o", "dat"});

// Reads the dump at path as the driver does (preprocessing, then the whole
// dump) into the engine's lists; the engine must have been reset.
void read_design(const std::string& path);

// The fields the reader fills in an assign record; texts as stored (names
// keep their newline).
struct rec {
	std::string lhs;
	std::string fn;
	std::string rhs1;
	std::string rhs2 = "";
	int path = 0;
	int level = 0;
	int loop = 0;
	int fork = 0;
	int fu = 1;
	int ind1 = -1;
	std::string lhs2 = "";
	std::vector<std::string> par = {};
};

// Checks every record of list against want, in order.
void expect_records(assign* list, const std::vector<rec>& want);

// The lines of the engine's io list.
std::vector<std::string> io_lines();

class TargetTest : public ::testing::Test {
protected:
	void SetUp() override { engine_reset(); }
	void TearDown() override { engine_reset(); }
};
