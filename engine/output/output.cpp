#include "output.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"
#include "engine/core/netelem.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const int COLUMN = 13;

// Sixteen spaces: the padding of a cell, at most 13 wide, is copied whole
// and the line goes on where the cell ends.
const char BLANKS[] = "                ";
static_assert(sizeof BLANKS - 1 == 16 && COLUMN < 16);

// n spaces, one when n is 0 or less (a text that fills or passes its
// column); n is at most 13.
char* put_pad(char* p, int n)
{
	std::memcpy(p, BLANKS, 16);
	return p + (n > 0 ? n : 1);
}

// A one-letter cell: the letter and twelve spaces.
char* put_letter(char* p, char c)
{
	std::memcpy(p, BLANKS, 16);
	*p = c;
	return p + COLUMN;
}

// An empty cell, or the spaces after a letter.
char* put_blank(char* p, int n)
{
	std::memcpy(p, BLANKS, 16);
	return p + n;
}

// A text cell: the text up to its terminator, then spaces to the column;
// one space after a text that fills or passes it.
char* put_text(char* p, std::string_view s)
{
	std::string_view text = text_view(s, '\n');
	p = std::copy(text.begin(), text.end(), p);
	return put_pad(p, COLUMN - static_cast<int>(text.size()));
}

// The last tag of a column and its text: the tags are a few pooled texts,
// most elements carry the tag of the element before, and a tag is cut at
// its terminator only when it changes.
class tag_cut {
public:
	std::string_view operator()(std::string_view tag)
	{
		if (tag.data() != whole_.data() || tag.size() != whole_.size()) {
			whole_ = tag;
			text_ = text_view(tag, '\n');
		}
		return text_;
	}

private:
	std::string_view whole_, text_;
};

// What the lines of one file share: its task number (0 for the main
// module's files) and that number's width, the kind of net, and the tags
// last cut.
struct net_file {
	int taskno;
	int task_width;
	net_kind kind;
	tag_cut tagt, tagp;
};

net_file this_file(net_kind kind)
{
	return {taskno, taskno > 0 ? decimal_width(taskno) : 0, kind, {}, {}};
}

// An element and its texts, read once for the line that writes it.
struct element_line {
	explicit element_line(const passigns* x) : e(x), trans(x->trans), place(x->place)
	{
		const net_texts::views& t = x->texts.all();
		tagt = t[net_texts::TAGT];
		tagp = t[net_texts::TAGP];
		ini = t[net_texts::INI];
		fn = t[net_texts::FN];
	}
	const passigns* e;
	std::string_view trans, place, tagt, tagp, ini, fn;
};

// The characters a line of e takes at most: its texts, every cell at its
// widest (a task number of 11 characters, 16 spaces copied), the newline.
size_t line_room(const element_line& l)
{
	return l.trans.size() + l.tagt.size() + l.place.size() + l.tagp.size() + l.ini.size()
		+ l.fn.size() + 256;
}

// The lines of a file are put together in one buffer, written 64 KB at a
// time.
class line_buffer {
public:
	explicit line_buffer(std::FILE* out) : out_(out), buf_(std::size_t{1} << 16, ' ') {}
	line_buffer(const line_buffer&) = delete;
	line_buffer& operator=(const line_buffer&) = delete;
	~line_buffer() { flush(); }

	// Room for n more characters; end() is where the last line ended.
	char* room(std::size_t n)
	{
		if (used_ + n > buf_.size()) {
			flush();
			if (n > buf_.size())
				buf_.resize(n);
		}
		return buf_.data() + used_;
	}
	void end(const char* p) { used_ = static_cast<std::size_t>(p - buf_.data()); }

private:
	void flush()
	{
		std::fwrite(buf_.data(), 1, used_, out_);
		used_ = 0;
	}
	std::FILE* out_;
	std::string buf_;
	std::size_t used_ = 0;
};

void header(std::FILE* out, const char* title, std::initializer_list<const char*> labels)
{
	std::fprintf(out, "%s\n", title);
	std::string line;
	for (const char* l : labels)
		append_cell(line, l, COLUMN);
	line.push_back('\n');
	std::fwrite(line.data(), 1, line.size(), out);
}

// A transition or place name, as put_element_name writes it in this file,
// then its padding.  The counted width W is the name's length, the tag's
// length, and the digits of a task number (the file's own, or the
// element's when a main-module element carries a task tag); extra adds to
// it.  A unit ("+2") is padded to 11 - W, any other name to 13 - W; a name
// that reaches its padded width is followed by one space.
char* put_name(char* p, const net_file& f, std::string_view name, std::string_view tag,
	int own_taskno, int extra)
{
	std::string_view text = text_view(name, '\n');
	int w = static_cast<int>(text.size() + tag.size()) + extra;
	if (f.taskno > 0)
		w += f.task_width;
	else if (f.taskno == 0 && !tag.empty() && tag[0] == 't')
		w += decimal_width(own_taskno);
	p = put_element_name(p, text, tag, own_taskno, f.taskno);
	bool unit = !text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '*');
	return put_pad(p, (unit ? 11 : COLUMN) - w);
}

char* put_trans(char* p, net_file& f, const element_line& l)
{
	return put_name(p, f, l.trans, f.tagt(l.tagt), l.e->taskno, 0);
}

char* put_place(char* p, net_file& f, const element_line& l)
{
	// In the main module's global control net a task's start place
	// (tag "t_", name "c...") counts one character more.
	std::string_view place = l.place;
	std::string_view tag = l.tagp;
	int extra = 0;
	if (f.kind == NET_GLOBAL && Ptask == 0 && !tag.empty() && tag[0] == 't'
		&& !place.empty() && place[0] == 'c')
		extra = 1;
	return put_name(p, f, place, f.tagp(tag), l.e->taskno, extra);
}

// A transition's arcs come one after another: when an element has the
// transition, tag and task of the element before, its transition cell is
// the one written last.
class trans_cells {
public:
	char* put(char* p, net_file& f, const element_line& l)
	{
		if (!last_ || l.e->taskno != taskno_ || !same(l.tagt, tagt_) || !same(l.trans, trans_)) {
			char* end = put_trans(p, f, l);
			cell_.assign(p, end);
			last_ = l.e;
			taskno_ = l.e->taskno;
			tagt_ = l.tagt;
			trans_ = l.trans;
			return end;
		}
		return std::copy(cell_.begin(), cell_.end(), p);
	}

private:
	// Tags are pooled: the same text is most often at the same place.
	static bool same(std::string_view a, std::string_view b)
	{
		return a.size() == b.size() && (a.data() == b.data() || a == b);
	}
	// The element the cell was written for, and its texts.
	const passigns* last_ = nullptr;
	int taskno_ = 0;
	std::string_view tagt_, trans_;
	std::string cell_;
};

char gl_letter(std::string_view place)
{
	char c = place.empty() ? '\0' : place[0];
	if (c == 'o')
		return 'G';
	if (c == 'c' || c == 'd' || c == 'p' || c == 'v')
		return 'L';
	return '\0';
}

// The columns after the transition of a line of e, with those of the
// file's kind, and the newline.
char* put_rest(char* p, net_file& f, const element_line& l)
{
	const passigns* e = l.e;
	p = put_place(p, f, l);
	p = put_letter(p, e->io == 'i' ? 'i' : 'o');
	p = put_letter(p, e->dc == 'd' ? 'd' : 'c');
	if (f.kind == NET_GLOBAL) {
		// No letter: the twelve spaces alone.
		char gl = gl_letter(l.place);
		if (gl)
			*p++ = gl;
		p = put_blank(p, COLUMN - 1);
	}
	p = e->mark ? put_letter(p, e->mark) : put_blank(p, COLUMN);
	if (f.kind != NET_GLOBAL)
		p = put_text(p, l.ini);
	std::string_view fn = l.fn;
	if (!fn.empty() && fn[0] != '\n' && fn[0] != '\0')
		p = put_text(p, fn);
	else if (f.kind != NET_LOCAL)
		p = put_blank(p, COLUMN);
	if (e->cncr >= 1) {
		*p++ = 'C';
		p = std::to_chars(p, p + 11, e->cncr).ptr;
		p = put_blank(p, COLUMN - 2);
	} else {
		p = put_blank(p, COLUMN);
	}
	*p++ = '\n';
	return p;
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

// One name column of e, written at once.
void write_column(std::FILE* out, const passigns* e, net_kind kind,
	char* (*put)(char*, net_file&, const element_line&))
{
	net_file f = this_file(kind);
	element_line l(e);
	std::string line(line_room(l), ' ');
	line.resize(static_cast<size_t>(put(line.data(), f, l) - line.data()));
	std::fwrite(line.data(), 1, line.size(), out);
}

} // namespace

void write_trans(std::FILE* out, const passigns* e)
{
	write_column(out, e, NET_DATA, put_trans);
}

void write_place(std::FILE* out, const passigns* e, net_kind kind)
{
	write_column(out, e, kind, put_place);
}

void pwrite_file(std::FILE* out, const passigns* list, net_kind kind)
{
	net_file f = this_file(kind);
	trans_cells trans;
	line_buffer lines(out);
	for (const passigns* e = list; e; e = e->next) {
		element_line l(e);
		char* p = lines.room(line_room(l));
		lines.end(put_rest(trans.put(p, f, l), f, l));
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
