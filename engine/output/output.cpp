#include "output.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"

#include <string>

namespace {

const int COLUMN = 13;

// A text cell: the text up to its terminator, then spaces to the column;
// one space after a text that fills or passes it.
void text_cell(std::FILE* out, const std::string& s)
{
	fput_str(out, s, '\n');
	fput_pad(out, COLUMN - cnt_str(s, '\n'));
}

// A one-letter cell: the letter and twelve spaces.
void letter_cell(std::FILE* out, char c)
{
	std::fputc(c, out);
	fput_spaces(out, COLUMN - 1);
}

void header(std::FILE* out, const char* title, std::initializer_list<const char*> labels)
{
	std::fprintf(out, "%s\n", title);
	for (const char* l : labels)
		text_cell(out, l);
	std::fputc('\n', out);
}

// A transition or place name.  The counted width W is the name's length,
// the tag's length, and the digits of a task number (the net's own, or the
// element's when a main-module element carries a task tag); extra adds to
// it.  A unit ("+2") prints as the tag letter, the task number, "_", "add"
// and the unit number, padded to 11 - W; any other name as the tag letter,
// the task number, the tag's stage number, "_" and the name, padded to
// 13 - W.  A name that reaches its padded width is followed by one space.
void write_name(std::FILE* out, const std::string& name, const std::string& tag,
	int own_taskno, int extra)
{
	std::string text = text_of(name, '\n');
	std::string t = text_of(tag, '\n');
	char t0 = t.empty() ? '\0' : t[0];
	int w = static_cast<int>(text.size() + t.size()) + extra;
	if (taskno > 0)
		w += static_cast<int>(std::to_string(taskno).size());
	if (taskno == 0 && t0 == 't')
		w += static_cast<int>(std::to_string(own_taskno).size());

	if (t0)
		std::fputc(t0, out);
	if (!text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '*')) {
		if (taskno > 0)
			std::fprintf(out, "%d", taskno);
		std::fputc('_', out);
		std::fputs(text[0] == '+' ? "add" : text[0] == '-' ? "sub" : "mul", out);
		std::fputs(text.c_str() + 1, out);
		fput_pad(out, 11 - w);
		return;
	}
	if (taskno >= 1)
		std::fprintf(out, "%d", taskno);
	else if (taskno == 0 && t0 == 't')
		std::fprintf(out, "%d", own_taskno);
	// A stage tag's number, every digit of it.
	for (size_t i = 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; i++)
		std::fputc(t[i], out);
	std::fputc('_', out);
	std::fputs(text.c_str(), out);
	fput_pad(out, COLUMN - w);
}

char gl_letter(const std::string& place)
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

void write_trans(std::FILE* out, const passigns* e)
{
	write_name(out, e->trans, e->tagt, e->taskno, 0);
}

void write_place(std::FILE* out, const passigns* e, net_kind kind)
{
	// In the main module's global control net a task's start place
	// (tag "t_", name "c...") counts one character more.
	int extra = 0;
	if (kind == NET_GLOBAL && Ptask == 0 && !e->tagp.empty() && e->tagp[0] == 't'
		&& !e->place.empty() && e->place[0] == 'c')
		extra = 1;
	write_name(out, e->place, e->tagp, e->taskno, extra);
}

void pwrite_file(std::FILE* out, const passigns* list, net_kind kind)
{
	for (const passigns* e = list; e; e = e->next) {
		write_trans(out, e);
		write_place(out, e, kind);
		letter_cell(out, e->io == 'i' ? 'i' : 'o');
		letter_cell(out, e->dc == 'd' ? 'd' : 'c');
		if (kind == NET_GLOBAL) {
			char gl = gl_letter(e->place);
			if (gl)
				std::fputc(gl, out);
			fput_spaces(out, COLUMN - 1);
		}
		if (e->mark) {
			letter_cell(out, e->mark);
		} else {
			fput_spaces(out, COLUMN);
		}
		if (kind != NET_GLOBAL)
			text_cell(out, e->ini);
		if (cnt_str(e->fn, '\n') > 0)
			text_cell(out, e->fn);
		else if (kind != NET_LOCAL)
			fput_spaces(out, COLUMN);
		if (e->cncr >= 1) {
			std::fprintf(out, "C%d", e->cncr);
			fput_spaces(out, COLUMN - 2);
		} else {
			fput_spaces(out, COLUMN);
		}
		std::fputc('\n', out);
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
