/*
 * Passes the task names to a file and the main module's task calls to the shared nm list. Both
 * tkla_start and a_start must be filled first.
 */
#include "taskfiles.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/reader/reader.h"

#include <cstdio>

void remove_tasks()
{
	std::remove("tasks");
}

void write_tasks()
{
	std::FILE* f = create_file("tasks");
	for (const tasklist* t = tkla_start; t; t = t->next) {
		fput_str(f, t->name, '\n');
		std::fputc('\n', f);
	}
	close_file(f, "tasks");
}

void tsknameliststore()
{
	for (const assign* r = a_start; r; r = r->next) {
		if (r->fn.empty())
			continue;
		char c = r->fn[0];
		bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		if (!letter || findnmtsklist(r->fn) == 0)
			continue;
		// The new record becomes nm_last, so its fields are filled in afterwards; records already
		// in nm are kept.
		nameliststore(&nm_start, &nm_last);
		nm_last->name = r->fn;
		nm_last->ival1 = checktsklistno(r->fn);
		nm_last->ival2 = r->cnct;
	}
}
