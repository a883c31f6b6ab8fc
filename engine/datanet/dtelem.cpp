#include "dtelem.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "engine/core/netelem.h"

const char* const TASKTAG = "t_\n";

passigns* dt_elem(const char* cfun, const std::string& trans,
                  const std::string& place, char io, char dc)
{
	return net_element(&pa_start, &pa_last, trans, place, io, dc, cfun);
}

bool dt_is_const(const std::string& operand)
{
	return !operand.empty() && operand[0] >= '0' && operand[0] <= '9';
}

bool begins_letter(const std::string& text)
{
	if (text.empty())
		return false;
	char c = text[0];
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void dt_operand(passigns* e, const std::string& operand, char othermark)
{
	if (dt_is_const(operand)) {
		plccntr++;
		e->place = "p" + num_n(plccntr);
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

std::string name_t(const assign* r)
{
	return text_of(r->trans, '\n');
}

std::string name_r(const assign* r)
{
	std::string t = name_t(r);
	if (t_ends_digit(r)) {
		// The writer number goes whole, whatever its width.
		while (!t.empty() && t.back() >= '0' && t.back() <= '9')
			t.pop_back();
	} else if (!t.empty()) {
		t.pop_back();
	}
	return t + "\n";
}

bool t_ends_digit(const assign* r)
{
	std::string t = name_t(r);
	return !t.empty() && t.back() >= '0' && t.back() <= '9';
}

std::string lhs_with(const std::string& lhs, char c)
{
	std::string s = lhs;
	return app_ch(s, c, '\n');
}

std::string fn_stem(const std::string& fn)
{
	return text_of(fn, '\n');
}

std::string fn_unit(const std::string& fn)
{
	std::string s;
	return rmvc(s, fn, '\n');
}

std::string fn_column(const std::string& fn)
{
	if (begins_letter(fn))
		return fn;
	return fn.substr(0, 2);
}

char slot_letter(int s)
{
	return static_cast<char>(96 + s);
}

std::string part_d(int x)
{
	if (x == 0)
		return "";
	return std::string("_") + num_d(x);
}

std::string start_place(const assign* r)
{
	return "c" + num_n(r->cnct) + part_d(r->path) + part_d(r->fork);
}
