// Test support: one end-to-end case over a fixture folder.  The folder holds
// a dump "dat" and the files druv is expected to write from it; the dump is
// run in a scratch directory with the given option words and every named
// file is compared byte for byte with the folder's copy.
#pragma once

#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void expect_druv_writes(const std::string& folder, const std::vector<std::string>& options,
                               const std::vector<std::string>& files)
{
	workdir w;
	w.write("dat", read_file(folder + "/dat"));
	std::vector<std::string> args{"dat"};
	args.insert(args.end(), options.begin(), options.end());
	run_result r = w.druv(args);
	ASSERT_EQ(r.status, 0) << r.err;
	for (const std::string& f : files) {
		ASSERT_TRUE(w.exists(f)) << f;
		EXPECT_EQ(w.read(f), read_file(folder + "/" + f)) << f;
	}
}
