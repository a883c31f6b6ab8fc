#include "schedreport.h"

#include "common/tstring.h"
#include "engine/core/files.h"

#include <algorithm>
#include <cstring>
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

constexpr column dat1_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"fn", 10, FN, 10},
	{"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9}, {"step", 8, STEP, 7},
	{"fu", 8, FU, 7},       {"path", 9, PATH, 8},   {"fork", 8, FORK, 7},
	{"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},   {"cnct", 8, CNCT, 7},
	{"pipe", 8, PIPE1, 7},
};

constexpr column schd_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"fn", 10, FN, 10},
	{"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9}, {"step", 8, STEP, 7},
	{"fu", 8, FU, 7},       {"path", 9, PATH, 8},   {"fork", 8, FORK, 7},
	{"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},   {"cnct", 8, CNCT, 7},
	{"cmp", 8, CMP, 7},
};

constexpr column stdout_columns[] = {
	{"lhs", 10, LHS, 10},   {"rhs1", 10, RHS1, 10}, {"ind1", 10, IND1, 7},
	{"fn", 10, FN, 10},     {"rhs2", 10, RHS2, 10}, {"trans", 9, TRANS, 9},
	{"step", 8, STEP, 7},   {"fu", 8, FU, 7},       {"path", 9, PATH, 8},
	{"fork", 8, FORK, 7},   {"level", 9, LEVEL, 8}, {"loop", 8, LOOP, 7},
	{"cnct", 8, CNCT, 7},   {"cmp", 8, CMP, 7},     {"pipe1", 8, PIPE1, 7},
};

// Rows are put together in a buffer through a pointer and written a batch
// at a time.  Before a row the buffer is grown to the most the row can take:
// each text whole, each number at its widest, each cell's padding at the
// most a block of blanks covers.
constexpr size_t batch = size_t{1} << 14;
constexpr int blank_block = 16;
const char blanks[blank_block + 1] = "                ";

// The room a row's text fields can take.
size_t text_room(const assign* r)
{
	return r->lhs.size() + r->rhs1.size() + r->fn.size() + r->rhs2.size() + r->trans.size();
}

// n spaces; none when n is 0 or less.  A block of blanks is copied whole
// (its room is reserved) and p moves on by n.
char* put_spaces(char* p, int n)
{
	if (n <= 0)
		return p;
	if (n <= blank_block)
		std::memcpy(p, blanks, blank_block);
	else
		std::memset(p, ' ', static_cast<size_t>(n));
	return p + n;
}

// A text cell: s up to its newline (or NUL), then its padding: the spaces to
// the column width, one space when the text fills or passes it.
char* text_cell(char* p, std::string_view s, int width)
{
	char* from = p;
	for (char ch : s) {
		if (ch == '\n' || ch == '\0')
			break;
		*p++ = ch;
	}
	int n = width - static_cast<int>(p - from);
	return put_spaces(p, n > 0 ? n : 1);
}

// fn prints from its first '.' on when it has one.
char* fn_cell(char* p, std::string_view fn, int width)
{
	std::string_view s = fn.substr(0, fn.find('\0'));
	size_t dot = s.find('.');
	return text_cell(p, dot == std::string_view::npos ? s : s.substr(dot), width);
}

char* number_cell(char* p, int n, int after)
{
	return put_spaces(put_decimal(p, n), after);
}

// One cell of a row.  Inlined into a row loop unrolled over its table's
// columns, the switch is settled when compiling, once per column.
[[gnu::always_inline]] inline char* cell(char* p, const assign* r, const column& c)
{
	switch (c.f) {
	case LHS: return text_cell(p, r->lhs, c.width);
	case RHS1: return text_cell(p, r->rhs1, c.width);
	case IND1: return number_cell(p, r->ind1, c.width);
	case FN: return fn_cell(p, r->fn, c.width);
	case RHS2: return text_cell(p, r->rhs2, c.width);
	case TRANS: return text_cell(p, r->trans, c.width);
	case STEP: return number_cell(p, r->step, c.width);
	case FU: return number_cell(p, r->fu, c.width);
	case PATH: return number_cell(p, r->path, c.width);
	case FORK: return number_cell(p, r->fork, c.width);
	case LEVEL: return number_cell(p, r->level, c.width);
	case LOOP: return number_cell(p, r->loop, c.width);
	case CNCT: return number_cell(p, r->cnct, c.width);
	case CMP: return number_cell(p, r->cmp, c.width);
	case PIPE1: return number_cell(p, r->pipe1, c.width);
	}
	return p;
}

// Each table is its own instance, so that the compiler knows its columns;
// rows are written a batch at a time, the last batch before returning.
template <const auto& columns>
void table(std::FILE* out, const assign* list)
{
	size_t cells_room = 1; // the newline
	for (const column& c : columns) {
		std::fputs(c.label, out);
		fput_spaces(out, c.header - static_cast<int>(std::char_traits<char>::length(c.label)));
		cells_room += static_cast<size_t>(DECIMAL_ROOM + std::max(c.width, blank_block));
	}
	std::fputc('\n', out);
	std::string rows;
	size_t used = 0;
	for (const assign* r = list; r; r = r->next) {
		size_t room = cells_room + text_room(r);
		if (rows.size() < used + room)
			rows.resize(used + room + batch);
		char* p = rows.data() + used;
#pragma GCC unroll 16
		for (const column& c : columns)
			p = cell(p, r, c);
		*p++ = '\n';
		used = static_cast<size_t>(p - rows.data());
		if (used >= batch) {
			std::fwrite(rows.data(), 1, used, out);
			used = 0;
		}
	}
	std::fwrite(rows.data(), 1, used, out);
}

} // namespace

void write_dat1(std::FILE* out, const assign* list)
{
	std::fputs("//scheduling complete\n", out);
	table<dat1_columns>(out, list);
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
	table<schd_columns>(schd, list);
	std::fputc('\n', schd);
}

void test_a_to(std::FILE* out, const assign* list, const std::string& title)
{
	std::fprintf(out, "\n//assign_test_%s\n", title.c_str());
	table<stdout_columns>(out, list);
	std::fputc('\n', out);
}

void test_a(const assign* list, const std::string& title)
{
	test_a_to(stdout, list, title);
}
