/*
 * Links neighbouring pipeline stages of the data net. checkaddlhsp puts a stage's targets in the
 * global lhsp list, which must be filled before stage_operand_tag looks an operand up there.
 * chkp2v and chkp2reg add control arcs to output transitions, and only when PIPEON is 2.
 */
#include "pipereg.h"

#include "dtelem.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"

#include <cstdlib>

void checkaddlhsp(const assign* list)
{
	for (const assign* r = list; r; r = r->next)
		checkaddlhsp_list(r);
}

int checkaddlhsp_list(const assign* r)
{
	if (is_cmp(r))
		return 0;
	int pos = 0;
	for (addlist* e = lhsp_start; e; e = e->next) {
		pos++;
		if (cmp_str1(e->name, r->lhs, '\n') == 0) {
			e->ival1 = 1;
			return pos;
		}
	}
	// The append makes lhsp_last the new entry; with three entries and no match, the result is 4.
	addliststore(r->lhs, &lhsp_start, &lhsp_last);
	lhsp_last->ival1 = 1;
	return pos + 1;
}

int checklhsp_list(const std::string& name)
{
	if (cmp_str("cmp", name, 0) == 0)
		return 0;
	for (const addlist* e = lhsp_start; e; e = e->next)
		if (cmp_str(name, e->name, ' ') == 0)
			return 1;
	return 0;
}

void stage_operand_tag(passigns* e, const std::string& operand, int stage)
{
	if (PIPEON == 2 && stage >= 2 && e->tagp.size() >= 2 && checklhsp_list(operand) == 1) {
		// "p" and the stage number become "p" and the number before it.
		std::string tag = text_of(e->tagp, '\n');
		size_t digits = tag.find_first_not_of("0123456789", 1);
		if (digits == std::string::npos)
			digits = tag.size();
		if (digits == 1) {
			std::string t = e->tagp;
			t[1] = static_cast<char>(t[1] - 1);
			e->tagp = t;
			return;
		}
		// The whole number is lowered, so p10 becomes p9, and the text from the newline on is
		// kept.
		int k = std::atoi(tag.substr(1, digits - 1).c_str());
		e->tagp = tag.substr(0, 1) + num_d(k - 1) + tag.substr(digits) +
			  e->tagp.substr(tag.size());
	}
}

void chkp2v(const assign* r, int stage)
{
	if (PIPEON == 2 && stage == 1)
		dt_elem("p2v1", name_t(r), "pv1", 'o', 'c');
}

void chkp2reg(const assign* r, int stage)
{
	if (PIPEON != 2)
		return;
	// Control runs backwards: stage 2's {T} fills c2out, p2rg1 moves the token to c1out, and stage
	// 1's {T} takes it.
	if (stage == 1) {
		dt_elem("p2cn1", name_t(r), "c1out", 'i', 'c');
		dt_elem("p2rg1", "p2rg1", "c1out", 'o', 'c');
		passigns* e = dt_elem("p2rg1", "p2rg1", "c2out", 'i', 'c');
		e->tagp = "p2\n";
	} else if (stage >= 2) {
		dt_elem("p2cni", name_t(r), "c2out", 'o', 'c');
	}
}
