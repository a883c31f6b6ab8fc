/*
 * Compiles Verilog sources with the target command, loads the resulting dump into the engine's
 * global lists and compares those lists with expected values. The usual order is compile, then
 * read_design on the dump, then expect_records or io_lines, which walk the lists without changing
 * them. The lists belong to the whole process, so records of two designs would mix without a reset
 * between them.
 */
#include "ivltest.h"

#include "engine/reader/reader.h"

#include <cstdio>

run_result compile(const workdir& w, const std::string& name, const std::string& source,
                   const std::vector<std::string>& args)
{
	w.write(name, source);
	std::vector<std::string> argv = {DRUV_IVERILOG};
	argv.insert(argv.end(), args.begin(), args.end());
	argv.push_back(name);
	return w.run(argv);
}

void read_design(const std::string& path)
{
	const char* argv[] = {"druv", path.c_str()};
	ASSERT_EQ(preprocessif(2, argv), DUMP_READ) << path;
	std::FILE* f = std::fopen(path.c_str(), "r");
	ASSERT_NE(f, nullptr);
	process_file(f);
	std::fclose(f);
}

void expect_records(assign* list, const std::vector<rec>& want)
{
	std::vector<assign*> got;
	for (assign* r = list; r; r = r->next)
		got.push_back(r);
	// A length mismatch ends the check here, because a longer list would make want[i] below read
	// past its end.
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
		EXPECT_EQ(r->path, w.path);
		EXPECT_EQ(r->level, w.level);
		EXPECT_EQ(r->loop, w.loop);
		EXPECT_EQ(r->fork, w.fork);
		EXPECT_EQ(r->fu, w.fu);
		EXPECT_EQ(r->ind1, w.ind1);
		std::vector<std::string> par;
		for (parlist* p = r->par; p; p = p->next)
			par.push_back(p->name);
		EXPECT_EQ(par, w.par);
	}
}

std::vector<std::string> io_lines()
{
	std::vector<std::string> out;
	for (dlist* l = iostart; l; l = l->next)
		out.push_back(l->line);
	return out;
}
