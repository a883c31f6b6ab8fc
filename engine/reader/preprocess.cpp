// Conditional preprocessing: the if lists that tell the body readers whether
// an if has an else, with one branch counter per nesting depth (the
// numbers themselves unique over all depths).
#include "reader.h"

#include "engine/core/globals.h"
#include "lines.h"

#include <algorithm>

namespace {

// Step 4 of both passes on one line: "#if" opens an entry, "#else" goes to
// the if it stands in, the innermost one still open (the last entry of the
// current depth), "#endif" closes a depth.  An inner if that has closed
// before the "#else" does not take it.
void count_if_line(const std::string& line, int& depth, addlist** head, addlist** tail)
{
	if (begins(line, "#i")) {
		depth++;
		addliststore("if", head, tail);
		(*tail)->ival2 = depth;
	} else if (begins(line, "#el")) {
		addlist* open = nullptr;
		for (addlist* e = *head; e; e = e->next)
			if (e->ival2 == depth)
				open = e;
		if (open && open->ival1 == 0)
			open->ival1 = 1;
	} else if (begins(line, "#endi")) {
		depth--;
	}
}

} // namespace

int preprocessif(int argc, const char* const* argv)
{
	if (argc < 2 || !argv[1])
		return DUMP_CANNOT_OPEN;
	std::FILE* dump = std::fopen(argv[1], "r");
	if (!dump)
		return DUMP_CANNOT_OPEN;

	int depth = 0;
	bool counting = false;
	bool module_seen = false;
	std::string line;
	while (read_line(dump, line)) {
		if (begins(line, "#module"))
			module_seen = true;
		if (begins(line, "#endsco")) {
			if (!read_line(dump, line))
				break;
			if (begins(line, "#module"))
				module_seen = true;
			if (begins(line, "#alway"))
				counting = true;
		}
		if (counting)
			count_if_line(line, depth, &if_start, &if_last);
	}
	std::fclose(dump);
	return module_seen ? DUMP_READ : DUMP_NOT_A_DUMP;
}

void preprocessiftk(std::FILE* dump)
{
	ift_start = ift_last = nullptr;
	int depth = 0;
	std::string line;
	while (read_line(dump, line)) {
		if (begins(line, "#endsco"))
			return;
		count_if_line(line, depth, &ift_start, &ift_last);
	}
}

int checkifelse(int n)
{
	int i = 1;
	for (addlist* e = if_start; e; e = e->next, i++)
		if (i == n)
			return e->ival1;
	return 0;
}

void setifpath(addlist* list, int d)
{
	// The depth's counter is even before an if opens (no branch yet, or
	// the else of the depth's last if): the then-branch takes the next odd
	// number above every number handed out at any depth, so a nested if's
	// branches never share a number with the branches around them.  An
	// odd counter is a then-branch: its else takes the even number after.
	int at = 0, most = 0;
	for (const addlist* e = list; e; e = e->next) {
		if (e->ival2 == d)
			at = e->ival3;
		most = std::max(most, e->ival3);
	}
	int next = at % 2 == 1 ? at + 1 : most + 1 + most % 2;
	for (addlist* e = list; e; e = e->next)
		if (e->ival2 == d)
			e->ival3 = next;
}

int searchifpath(const addlist* list, int d)
{
	int counter = 0;
	for (const addlist* e = list; e; e = e->next)
		if (e->ival2 == d && e->ival3 > 0)
			counter = e->ival3;
	return counter;
}
