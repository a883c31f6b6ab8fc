// make install into a temporary prefix (and staged under DESTDIR): every
// program lands in bin and runs from the PATH in another directory, the
// whole flow included; make uninstall leaves nothing of it behind.
#include "tests/support/workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> installed_programs()
{
	std::vector<std::string> p{"druv", "druv-check", "druv-export", "druv-flow", "druv-iverilog", "quilbor"};
#ifdef HAVE_DRUV_SIM
	p.push_back("druv-sim");
#endif
	return p;
}

// Every file and link below root (directories do not count).
std::vector<std::string> files_below(const std::string& root)
{
	std::vector<std::string> v;
	if (!fs::exists(root))
		return v;
	for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
		if (!it->is_directory() || it->is_symlink())
			v.push_back(it->path().string());
	return v;
}

// The installed tree at root (prefix, or DESTDIR and prefix): its parts,
// then the flow on the bundled example from the PATH, in a directory of
// its own.
void check_installed(const std::string& root)
{
	for (const std::string& p : installed_programs()) {
		fs::path f = fs::path(root) / "bin" / p;
		EXPECT_TRUE(fs::exists(f)) << f;
		EXPECT_EQ(access(f.c_str(), X_OK), 0) << f;
	}
	// druv-iverilog finds its target module beside its real path; the link
	// in bin is relative, so a staged tree works where it lies.
	EXPECT_TRUE(fs::is_symlink(fs::path(root) / "bin/druv-iverilog"));
	EXPECT_EQ(fs::read_symlink(fs::path(root) / "bin/druv-iverilog"), "../lib/druv/druv-iverilog");
	EXPECT_TRUE(fs::exists(fs::path(root) / "lib/druv/druv-ivl/druv.tgt"));
	EXPECT_TRUE(fs::exists(fs::path(root) / "lib/druv/druv-ivl/druv.conf"));
	std::string desktop = read_file(root + "/share/applications/quilbor.desktop");
	EXPECT_NE(desktop.find("\nExec=quilbor\n"), std::string::npos) << desktop;
	EXPECT_NE(desktop.find("\nIcon=quilbor\n"), std::string::npos) << desktop;
	EXPECT_NE(read_file(root + "/share/icons/hicolor/scalable/apps/quilbor.svg").find("<svg"), std::string::npos);

	workdir w;
	w.write("gcd.v", read_file(std::string(SOURCE_DIR) + "/examples/gcd/gcd.v"));
	std::string path = "PATH=" + root + "/bin:/usr/bin:/bin";
	run_result r = w.run({"/usr/bin/env", path, "druv-flow", "gcd.v"});
	EXPECT_LE(r.status, 1) << r.out << r.err;
	EXPECT_NE(r.out.find("export    druv-export"), std::string::npos) << r.out;
	EXPECT_TRUE(w.exists("gcd-nets/gcd.main.pnml"));
	EXPECT_TRUE(w.exists("gcd-nets/gcd.main.svg"));
	r = w.run({"/usr/bin/env", path, "druv-export", "--module", "main", "--dot", "again.dot", "gcd-nets"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(w.read("again.dot"), w.read("gcd-nets/gcd.main.dot"));
}

void uninstall(const std::string& destdir)
{
	workdir w;
	run_result r = w.run({"/bin/sh", UNINSTALL_SCRIPT, std::string(BUILD_DIR) + "/install_manifest.txt", destdir});
	EXPECT_EQ(r.status, 0) << r.err;
}

// One test for both, as both write the build's install_manifest.txt.
TEST(Install, IntoAPrefixAndStagedUnderDestdir)
{
	{
		workdir prefix;
		run_result r = prefix.run({CMAKE_BIN, "--install", BUILD_DIR, "--prefix", prefix.path()});
		ASSERT_EQ(r.status, 0) << r.out << r.err;
		check_installed(prefix.path());
		uninstall("");
		EXPECT_EQ(files_below(prefix.path()), std::vector<std::string>{});
		EXPECT_FALSE(fs::exists(prefix.file("lib/druv")));
	}
	workdir stage;
	const std::string prefix = "/opt/druv-install-test";
	run_result r = stage.run({"/usr/bin/env", "DESTDIR=" + stage.path(), CMAKE_BIN, "--install", BUILD_DIR,
	                          "--prefix", prefix});
	ASSERT_EQ(r.status, 0) << r.out << r.err;
	EXPECT_FALSE(fs::exists(prefix));
	check_installed(stage.path() + prefix);
	uninstall(stage.path());
	EXPECT_EQ(files_below(stage.path()), std::vector<std::string>{});
}

} // namespace
