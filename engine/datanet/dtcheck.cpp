#include "dtcheck.h"

#include "common/tstring.h"
#include "engine/driver/globals.h"

int checkfna_list(const std::string& fn, int u)
{
	for (const assign* r = a_start; r; r = r->next)
		if (cmp_str(fn, r->fn, '\n') == 0 && r->fu != u)
			return 2;
	return 1;
}

int checkfnlist(const std::string& fn, int u)
{
	for (addlist* e = fn_start; e; e = e->next) {
		if (cmp_str(e->name, fn, '\n') == 0 && e->ival2 == u) {
			e->ival1++;
			return e->ival1;
		}
	}
	return 0;
}

namespace {

// Adds an operand to a mux list unless an entry's text (cut at its newline)
// begins the operand already.
void mux_add(const std::string& operand, addlist** head, addlist** tail)
{
	int pos = 0;
	for (const addlist* e = *head; e; e = e->next) {
		pos++;
		if (cmp_str(e->name, operand, '\n') == 0)
			return;
	}
	addliststore(operand, head, tail);
	(*tail)->ival1 = pos + 1;
}

} // namespace

void assign_mux_lists(const std::string& fn, const assign* list, int u)
{
	for (const assign* r = list; r; r = r->next) {
		if (cmp_str(fn, r->fn, ' ') != 0 || r->fu != u)
			continue;
		mux_add(r->rhs1, &mux1_start, &mux1_last);
		mux_add(r->rhs2, &mux2_start, &mux2_last);
	}
}

int muxlistlength(const addlist* list)
{
	return list && list->next ? 1 : 0;
}

int checkreglist(const std::string& name)
{
	for (const addlist* e = reg_start; e; e = e->next)
		if (cmp_str(e->name, name, '\n') == 0)
			return 1;
	return 0;
}

int checkio(const std::string& name, const dlist* lines)
{
	std::string whole = name.substr(0, name.find('\0'));
	for (const dlist* l = lines; l; l = l->next) {
		size_t br = l->line.rfind(']');
		if (br == std::string::npos)
			continue;
		if (l->line.find(whole, br + 1) != std::string::npos)
			return 1;
	}
	return 0;
}
