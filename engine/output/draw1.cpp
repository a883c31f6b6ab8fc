#include "draw1.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// A number column: the number, then spaces to 13 characters for up to two
// digits (one space less for numbers above 9); the last column has one more.
void put_number(std::string& line, int n, bool last)
{
	append_decimal(line, n);
	int spaces = n > 9 ? 11 : 12;
	if (last)
		spaces += 1;
	append_spaces(line, spaces);
}

// The cell name, as the transition column of the net file prints it.
void put_cell_name(std::string& line, const draw* d, int k)
{
	std::string_view name = text_view(d->name, '\n');
	std::string_view tag = text_view(d->tagt, '\n');
	int w = static_cast<int>(name.size() + tag.size());
	char letter = d->tagt.empty() ? '\0' : d->tagt[0];
	if (std::isalpha(static_cast<unsigned char>(letter))) {
		line.push_back(letter);
		if (letter == 'p') {
			// The stage number, every digit of it.
			std::string_view stage = tag.substr(1);
			line.append(stage.empty() ? " " : stage);
			w += 1;
		} else if (k > 0 && letter == 't') {
			append_decimal(line, k);
			w += decimal_width(k);
		}
		line.push_back('_');
	}
	line.append(name);
	append_pad(line, 13 - w);
}

} // namespace

namespace {

// While gen_draw_info runs: every first part of every cell name made so
// far (the cells are only appended), so that testalreadyadded's prefix test
// is one look-up.
std::unordered_set<std::string>* cell_prefixes = nullptr;

void add_prefixes(const std::string& name)
{
	std::string_view whole(name);
	whole = whole.substr(0, whole.find('\0'));
	for (size_t n = 0; n <= whole.size(); n++)
		cell_prefixes->insert(std::string(whole.substr(0, n)));
}

} // namespace

void gen_draw_info(passigns* net, int taskflag)
{
	dr_start = nullptr;
	dr_last = nullptr;
	std::unordered_set<std::string> prefixes;
	cell_prefixes = &prefixes;
	const passigns* latest = nullptr;
	for (const passigns* r = net; r; r = r->next) {
		if (latest && r->trans == latest->trans) {
			if (r->io == 'i')
				dr_last->noinputs += 1;
			else if (r->io == 'o')
				dr_last->nooutputs += 1;
		} else if (!testalreadyadded(r)) {
			draw_store(&dr_start, &dr_last);
			draw* d = dr_last;
			if (cmp_str("p", r->tagt(), 0) == 0)
				d->tagt = r->tagt();
			else
				d->tagt = taskflag == 1 ? "t_" : "m_";
			d->name = r->trans;
			d->step = r->step;
			d->nocells = 0;
			d->noinputs = 1;
			d->nooutputs = 0;
			add_prefixes(d->name);
			latest = r;
		}
	}
	cell_prefixes = nullptr;
	set_no_cells();
}

bool testalreadyadded(const passigns* r)
{
	if (cmp_str("p", r->tagt(), 0) == 0)
		return false;
	if (cell_prefixes) {
		std::string_view t(r->trans);
		return cell_prefixes->count(std::string(t.substr(0, t.find('\0')))) > 0;
	}
	for (const draw* d = dr_start; d; d = d->next)
		if (cmp_str(r->trans, d->name, 0) == 0)
			return true;
	return false;
}

void set_no_cells()
{
	std::unordered_map<int, int> cells_of_step;
	for (const draw* e = dr_start; e; e = e->next)
		cells_of_step[e->step]++;
	for (draw* d = dr_start; d; d = d->next)
		d->nocells = cells_of_step[d->step];
}

void print_dr(const draw* list, int k)
{
	std::string name = "dr";
	if (k > 0)
		name += static_cast<char>('0' + k);
	std::FILE* f = create_file(name.c_str());
	std::fputs("//dc draw\n", f);
	std::string line;
	for (const char* label : {"trans", "step", "nocells", "noinputs"}) {
		size_t at = line.size();
		line.append(label);
		line.resize(at + 13, ' ');
	}
	line.append("nooutputs\n");
	std::fwrite(line.data(), 1, line.size(), f);
	for (const draw* d = list; d; d = d->next) {
		line.clear();
		put_cell_name(line, d, k);
		put_number(line, d->step, false);
		put_number(line, d->nocells, false);
		put_number(line, d->noinputs, false);
		put_number(line, d->nooutputs, true);
		line.push_back('\n');
		std::fwrite(line.data(), 1, line.size(), f);
	}
	close_file(f, name.c_str());
}

void gen_draw_task(tasklist* tasks)
{
	int k = 0;
	for (tasklist* t = tasks; t; t = t->next) {
		k++;
		gen_draw_info(static_cast<passigns*>(t->start), 1);
		print_dr(dr_start, k);
	}
}
