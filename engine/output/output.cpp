#include "output.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"
#include "engine/core/netelem.h"

#include <string>

namespace {

const int COLUMN = 13;

// The cells of one line are put together in a text and written at once
// (a net of 20,000 operations has some 400,000 lines).

// A text cell: the text up to its terminator, then spaces to the column;
// one space after a text that fills or passes it.
void text_cell(std::string& line, std::string_view s)
{
	append_cell(line, s, COLUMN);
}

// A one-letter cell: the letter and twelve spaces.
void letter_cell(std::string& line, char c)
{
	line.push_back(c);
	append_spaces(line, COLUMN - 1);
}

void write_line(std::FILE* out, const std::string& line)
{
	std::fwrite(line.data(), 1, line.size(), out);
}

void header(std::FILE* out, const char* title, std::initializer_list<const char*> labels)
{
	std::fprintf(out, "%s\n", title);
	std::string line;
	for (const char* l : labels)
		text_cell(line, l);
	line.push_back('\n');
	write_line(out, line);
}

// A transition or place name, as append_element_name writes it in this
// file (task taskno), then its padding.  The counted width W is the name's
// length, the tag's length, and the digits of a task number (the net's
// own, or the element's when a main-module element carries a task tag);
// extra adds to it.  A unit ("+2") is padded to 11 - W, any other name to
// 13 - W; a name that reaches its padded width is followed by one space.
void write_name(std::string& line, std::string_view name, std::string_view tag,
	int own_taskno, int extra)
{
	int n = cnt_str(name, '\n');
	int tn = cnt_str(tag, '\n');
	char t0 = tn > 0 ? tag[0] : '\0';
	int w = n + tn + extra;
	if (taskno > 0)
		w += decimal_width(taskno);
	if (taskno == 0 && t0 == 't')
		w += decimal_width(own_taskno);
	append_element_name(line, name, tag, own_taskno, taskno);
	bool unit = n > 0 && (name[0] == '+' || name[0] == '-' || name[0] == '*');
	append_pad(line, (unit ? 11 : COLUMN) - w);
}

char gl_letter(std::string_view place)
{
	char c = place.empty() ? '\0' : place[0];
	if (c == 'o')
		return 'G';
	if (c == 'c' || c == 'd' || c == 'p' || c == 'v')
		return 'L';
	return '\0';
}

void write_net(const char* name, passigns* list, net_kind kind)
{
	std::FILE* out = create_file(name);
	if (kind == NET_DATA)
		header(out, "//data net output",
			{"trans", "place", "i/o", "d/c", "I/O", "ini", "fn", "cncr"});
	else if (kind == NET_GLOBAL)
		header(out, "//global control net output",
			{"trans", "place", "i/o", "d/c", "G/L", "ini"});
	else
		header(out, "//local control net output",
			{"trans", "place", "i/o", "d/c", "ini"});
	pwrite_file(out, list, kind);
	close_file(out, name);
}

// "outdn" and the character '0' + k.
std::string task_file(const char* base, int k)
{
	return std::string(base) + static_cast<char>('0' + k);
}

} // namespace

namespace {

void put_trans(std::string& line, const passigns* e)
{
	write_name(line, e->trans, e->tagt(), e->taskno, 0);
}

void put_place(std::string& line, const passigns* e, net_kind kind)
{
	// In the main module's global control net a task's start place
	// (tag "t_", name "c...") counts one character more.
	int extra = 0;
	if (kind == NET_GLOBAL && Ptask == 0 && !e->tagp().empty() && e->tagp()[0] == 't'
		&& !e->place.empty() && e->place[0] == 'c')
		extra = 1;
	write_name(line, e->place, e->tagp(), e->taskno, extra);
}

} // namespace

void write_trans(std::FILE* out, const passigns* e)
{
	std::string line;
	put_trans(line, e);
	write_line(out, line);
}

void write_place(std::FILE* out, const passigns* e, net_kind kind)
{
	std::string line;
	put_place(line, e, kind);
	write_line(out, line);
}

void pwrite_file(std::FILE* out, const passigns* list, net_kind kind)
{
	std::string line;
	for (const passigns* e = list; e; e = e->next) {
		line.clear();
		put_trans(line, e);
		put_place(line, e, kind);
		letter_cell(line, e->io == 'i' ? 'i' : 'o');
		letter_cell(line, e->dc == 'd' ? 'd' : 'c');
		if (kind == NET_GLOBAL) {
			char gl = gl_letter(e->place);
			if (gl)
				line.push_back(gl);
			append_spaces(line, COLUMN - 1);
		}
		if (e->mark) {
			letter_cell(line, e->mark);
		} else {
			append_spaces(line, COLUMN);
		}
		if (kind != NET_GLOBAL)
			text_cell(line, e->ini());
		if (cnt_str(e->fn(), '\n') > 0)
			text_cell(line, e->fn());
		else if (kind != NET_LOCAL)
			append_spaces(line, COLUMN);
		if (e->cncr >= 1) {
			line.push_back('C');
			append_decimal(line, e->cncr);
			append_spaces(line, COLUMN - 2);
		} else {
			append_spaces(line, COLUMN);
		}
		line.push_back('\n');
		write_line(out, line);
	}
}

void gen_petri_file(const char* name)
{
	write_net(name, pa_start, NET_DATA);
}

void gen_dc_file(const char* name)
{
	write_net(name, dc_start, NET_GLOBAL);
}

void gen_lc_file(const char* name)
{
	write_net(name, lc_start, NET_LOCAL);
}

void gen_io_file(std::FILE* out, const dlist* iolist)
{
	std::fputs("//inputs & outputs\n", out);
	for (const dlist* d = iolist; d; d = d->next)
		std::fwrite(d->line.data(), 1, d->line.size(), out);
}

void generate_files(std::FILE* outio)
{
	int k = 0;
	Ptask = 0;
	for (tasklist* t = tklpa_start; t; t = t->next) {
		k++;
		taskno = t->taskno;
		pat_start = static_cast<passigns*>(t->start);
		pat_last = static_cast<passigns*>(t->last);
		exch_pat();
		gen_petri_file(task_file("outdn", k).c_str());
		restore_pa();
	}
	taskno = 0;
	gen_petri_file("outdn");

	Ptask = 1;
	k = 0;
	for (tasklist* t = tkldc_start; t; t = t->next) {
		k++;
		taskno = t->taskno;
		dct_start = static_cast<passigns*>(t->start);
		dct_last = static_cast<passigns*>(t->last);
		exch_dct();
		gen_dc_file(task_file("outdc", k).c_str());
		restore_dc();
	}
	taskno = 0;
	Ptask = 0;
	gen_dc_file("outdc");

	k = 0;
	for (tasklist* t = tkllc_start; t; t = t->next) {
		k++;
		taskno = t->taskno;
		lct_start = static_cast<passigns*>(t->start);
		lct_last = static_cast<passigns*>(t->last);
		exch_lct();
		gen_lc_file(task_file("outlc", k).c_str());
		restore_lc();
	}
	taskno = 0;
	gen_lc_file("outlc");

	gen_io_file(outio, iostart);
}
