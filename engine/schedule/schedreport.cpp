/*
 * Turns a list of assign records into fixed-column text, one row per record, following the next
 * links and changing nothing in the records. A constant column array describes each layout; table
 * walks the list once and has cell append each field to a line buffer. The public functions differ
 * only in their title line, column array and stream. print_a alone opens and closes its file; the
 * others write to a stream that the caller keeps open.
 */
#include "schedreport.h"

#include "common/tstring.h"
#include "engine/core/files.h"

#include <string>
#include <string_view>

namespace {

enum field { LHS, RHS1, IND1, FN, RHS2, TRANS, STEP, FU, PATH, FORK, LEVEL, LOOP, CNCT, CMP, PIPE1 };

// One column: its label, the header width, the field and, in the rows, the
// width of a text cell or the spaces behind a number cell.
struct column {
	// A text cell pads to width, but a number cell adds width spaces after its digits. A step of 5
	// thus fills 1 + 7 = 8 characters, matching its header of 8, while 12 fills 9 and shifts the
	// rest of the row by one.
	const char* label;
	int header;
	field f;
	int width;
};

const column dat1_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"fn", 10, FN, 10},
	{"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9}, {"step", 8, STEP, 7},
	{"fu", 8, FU, 7},       {"path", 9, PATH, 8},   {"fork", 8, FORK, 7},
	{"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},   {"cnct", 8, CNCT, 7},
	{"pipe", 8, PIPE1, 7},
};

const column schd_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"fn", 10, FN, 10},
	{"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9}, {"step", 8, STEP, 7},
	{"fu", 8, FU, 7},       {"path", 9, PATH, 8},   {"fork", 8, FORK, 7},
	{"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},   {"cnct", 8, CNCT, 7},
	{"cmp", 8, CMP, 7},
};

const column stdout_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"ind1", 10, IND1, 7},
	{"fn", 10, FN, 10},     {"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9},
	{"step", 8, STEP, 7},   {"fu", 8, FU, 7},       {"path", 9, PATH, 8},
	{"fork", 8, FORK, 7},   {"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},
	{"cnct", 8, CNCT, 7},   {"cmp", 8, CMP, 7},     {"pipe1", 8, PIPE1, 7},
};

// fn prints from its first '.' on when it has one.
void fn_cell(std::string& line, std::string_view fn, int width)
{
	// The text is cut at its first NUL before the search, so a '.' behind a NUL is not found.
	// "ab.cd" prints as ".cd"; without a '.' the whole text prints.
	std::string_view s = fn.substr(0, fn.find('\0'));
	size_t dot = s.find('.');
	append_cell(line, dot == std::string_view::npos ? s : s.substr(dot), width);
}

void number_cell(std::string& line, int n, int after)
{
	append_decimal(line, n);
	append_spaces(line, after);
}

// One cell of a row; a row is built in line and written with one call.
void cell(std::string& line, const assign* r, const column& c)
{
	switch (c.f) {
	case LHS: append_cell(line, r->lhs, c.width); break;
	case RHS1: append_cell(line, r->rhs1, c.width); break;
	case IND1: number_cell(line, r->ind1, c.width); break;
	case FN: fn_cell(line, r->fn, c.width); break;
	case RHS2: append_cell(line, r->rhs2, c.width); break;
	case TRANS: append_cell(line, r->trans, c.width); break;
	case STEP: number_cell(line, r->step, c.width); break;
	case FU: number_cell(line, r->fu, c.width); break;
	case PATH: number_cell(line, r->path, c.width); break;
	case FORK: number_cell(line, r->fork, c.width); break;
	case LEVEL: number_cell(line, r->level, c.width); break;
	case LOOP: number_cell(line, r->loop, c.width); break;
	case CNCT: number_cell(line, r->cnct, c.width); break;
	case CMP: number_cell(line, r->cmp, c.width); break;
	case PIPE1: number_cell(line, r->pipe1, c.width); break;
	}
}

// N is deduced from the array, so a layout can gain or lose a column without a count to update. An
// empty list still gives the header line.
template <size_t N>
void table(std::FILE* out, const assign* list, const column (&columns)[N])
{
	for (const column& c : columns) {
		std::fputs(c.label, out);
		// Pads the label to the header width: "lhs" in a width of 10 gets 7 spaces.
		fput_spaces(out, c.header - static_cast<int>(std::char_traits<char>::length(c.label)));
	}
	std::fputc('\n', out);
	std::string line;
	for (const assign* r = list; r; r = r->next) {
		// The buffer is reused for each row; without clearing, a row would repeat those before it.
		line.clear();
		for (const column& c : columns)
			cell(line, r, c);
		line.push_back('\n');
		std::fwrite(line.data(), 1, line.size(), out);
	}
}

} // namespace

void write_dat1(std::FILE* out, const assign* list)
{
	std::fputs("//scheduling complete\n", out);
	table(out, list, dat1_columns);
	std::fputc('\n', out);
}

void print_a(const assign* list)
{
	std::FILE* f = create_file("dat1");
	write_dat1(f, list);
	close_file(f, "dat1");
}

void ftest_a(std::FILE* schd, const assign* list, const std::string& title)
{
	std::fprintf(schd, "\n//assign_test_%s\n", title.c_str());
	table(schd, list, schd_columns);
	std::fputc('\n', schd);
}

void test_a_to(std::FILE* out, const assign* list, const std::string& title)
{
	std::fprintf(out, "\n//assign_test_%s\n", title.c_str());
	table(out, list, stdout_columns);
	std::fputc('\n', out);
}

void test_a(const assign* list, const std::string& title)
{
	test_a_to(stdout, list, title);
}
