#include "dtelem.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/core/netelem.h"

#include <array>
#include <cstdint>

// In the main module's files, append_element_name writes the element's own task number because of
// the leading 't'.
const char* const TASKTAG = "t_\n";

namespace {

// The texts of the last element dt_elem made for a label, by a hash of
// the label's address; the builders use a few dozen labels.
struct label_texts {
	const char* cfun = nullptr;
	net_texts texts;
};
constexpr size_t LABEL_SLOTS = 128;
std::array<label_texts, LABEL_SLOTS>* labels = nullptr;

} // namespace

dt_elem_scope::dt_elem_scope()
{
	delete labels;
	labels = new std::array<label_texts, LABEL_SLOTS>{};
}

dt_elem_scope::~dt_elem_scope()
{
	delete labels;
	labels = nullptr;
}

namespace {

// The first element of a label in this scope, or one whose slot another
// label took: net_element, whose texts the slot keeps.
[[gnu::noinline]] passigns* first_of_label(label_texts& known, const char* cfun,
                                          std::string_view trans, std::string_view place,
                                          char io, char dc)
{
	passigns* e = net_element(&pa_start, &pa_last, trans, place, io, dc, cfun);
	known.cfun = cfun;
	known.texts = e->texts;
	return e;
}

} // namespace

passigns* dt_elem(const char* cfun, std::string_view trans, std::string_view place, char io,
                  char dc)
{
	if (!labels)
		return net_element(&pa_start, &pa_last, trans, place, io, dc, cfun);
	auto a = reinterpret_cast<std::uintptr_t>(cfun);
	label_texts& known = (*labels)[(a ^ (a >> 7)) % LABEL_SLOTS];
	if (known.cfun != cfun)
		return first_of_label(known, cfun, trans, place, io, dc);
	// What net_element does, with the texts it gave this label before.
	passign_store(&pa_start, &pa_last);
	passigns* e = pa_last;
	e->trans = trans;
	e->place = place;
	e->io = io;
	e->dc = dc;
	e->texts = known.texts;
	return e;
}

void dt_operand(passigns* e, std::string_view operand, char othermark)
{
	if (dt_is_const(operand)) {
		plccntr++;
		char p[1 + DECIMAL_ROOM] = {'p'};
		e->place = std::string_view(p, static_cast<size_t>(put_decimal(p + 1, plccntr) - p));
		e->set_ini(operand);
		e->mark = 'C';
	} else {
		e->place = operand;
		e->mark = othermark;
	}
}

void dt_tasktags(passigns* e, bool trans, bool place, int t)
{
	if (trans)
		e->set_tagt(TASKTAG);
	if (place)
		e->set_tagp(TASKTAG);
	e->taskno = t;
}

std::string name_r(const assign* r)
{
	name_buffer b;
	return std::string(add_name_r(b, name_t(r)).view());
}

name_buffer& add_name_r(name_buffer& b, std::string_view t)
{
	if (ends_digit(t)) {
		// The writer number goes whole, whatever its width.
		while (ends_digit(t))
			t.remove_suffix(1);
	} else if (!t.empty()) {
		t.remove_suffix(1);
	}
	return b.add(t).add('\n');
}

std::string lhs_with(std::string_view lhs, char c)
{
	std::string_view t = text_view(lhs, '\n');
	std::string s;
	s.reserve(t.size() + 1);
	s.append(t);
	s += c;
	return s;
}

std::string fn_unit(const std::string& fn)
{
	std::string s;
	return rmvc(s, fn, '\n');
}

std::string_view fn_column(const std::string& fn)
{
	std::string_view f = fn;
	if (begins_letter(f))
		return f;
	return f.substr(0, 2);
}

std::string part_d(int x)
{
	std::string s;
	append_part_d(s, x);
	return s;
}

void append_num(std::string& s, int x)
{
	char digits[DECIMAL_ROOM];
	s.append(digits, static_cast<size_t>(put_decimal(digits, x) - digits));
}

void append_part_d(std::string& s, int x)
{
	if (x == 0)
		return;
	s += '_';
	append_num(s, x);
}

namespace {

// S at p, which has room for START_ROOM characters (three numbers, three
// letters), and one more for a slot letter.
constexpr size_t START_ROOM = 3 * DECIMAL_ROOM + 3;
size_t put_start(char* p, const assign* r)
{
	char* at = p;
	*at++ = 'c';
	at = put_decimal(at, r->cnct);
	for (int x : {r->path, r->fork}) {
		if (x != 0) {
			*at++ = '_';
			at = put_decimal(at, x);
		}
	}
	return static_cast<size_t>(at - p);
}

// The last start place put together: the records of a step group come
// one after another and share it.
struct {
	int cnct = 0, path = 0, fork = 0;
	size_t size = 0; // 0: none kept yet
	char text[START_ROOM];
} last_start;

} // namespace

std::string start_place(const assign* r)
{
	char p[START_ROOM];
	return std::string(p, put_start(p, r));
}

name_buffer& add_start(name_buffer& b, const assign* r)
{
	auto& last = last_start;
	if (last.size == 0 || last.cnct != r->cnct || last.path != r->path || last.fork != r->fork) {
		last.size = put_start(last.text, r);
		last.cnct = r->cnct;
		last.path = r->path;
		last.fork = r->fork;
	}
	return b.add(std::string_view(last.text, last.size));
}

std::string start_slot(const assign* r, int s)
{
	char p[START_ROOM + 1];
	size_t n = put_start(p, r);
	p[n++] = slot_letter(s);
	return std::string(p, n);
}
