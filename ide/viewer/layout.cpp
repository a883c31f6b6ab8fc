#include "layout.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "common/tstring.h"

passigns* dctmp = nullptr;

namespace {

// Coordinates far outside any screen are held here, so that huge step or
// stage numbers cannot overflow.
const long long LIMIT = 1000000000;

int held(long long v)
{
	if (v > LIMIT)
		return static_cast<int>(LIMIT);
	if (v < -LIMIT)
		return static_cast<int>(-LIMIT);
	return static_cast<int>(v);
}

// Character i of s, NUL beyond its end.
char at(std::string_view s, size_t i)
{
	return i < s.size() ? s[i] : '\0';
}

bool pipeline_cell(const draw* d)
{
	return at(d->name, 0) == 'p';
}

// The first arc whose transition begins with d's name, with io 'i' and G/L
// letter 'G': the cell's first global input place.
passigns* first_global_input(passigns* arcs, const draw* d)
{
	for (passigns* r = arcs; r; r = r->next)
		if (cmp_str(d->name, r->trans, 0) == 0 && r->io == 'i' && r->dc == 'G')
			return r;
	return nullptr;
}

// Label text of a place: the whole place, or the part after its tag prefix
// (everything up to and including the first '_').
const char* without_prefix(const short_text& place)
{
	size_t at_ = place.find('_');
	return at_ == std::string::npos ? place.c_str() : place.c_str() + at_ + 1;
}

void add_box(std::vector<boxspec>& boxes, int cell, long long x, long long y,
             const char* text, int length)
{
	boxspec b;
	b.cell = cell;
	b.x = held(x);
	b.y = held(y);
	b.w = cell ? 60 : 36;
	b.h = 18;
	b.text = text;
	b.length = length;
	b.size = cell ? cell_label_size(length) : place_label_size(length);
	boxes.push_back(b);
}

void add_arrow(std::vector<arrowspec>& arrows, double x1, double y1, double x2, double y2)
{
	arrows.push_back({x1, y1, x2, y2});
}

// Arc j of cell d with the given io, in the walk of layout_boxes: for j 1
// the first one from the head of arcs, else the one after dctmp; either way
// it becomes dctmp.  Null when there is no further one.
passigns* nth_arc(passigns* arcs, const draw* d, int j, int io)
{
	if (j == 1)
		return find_firstdc(arcs, d->name, io);
	passigns* r = findnextdc(dctmp, d->name, io);
	if (r == dctmp)
		return nullptr;
	dctmp = r;
	return r;
}

} // namespace

int searchxpos(draw* cells, draw* d)
{
	int pos = 0;
	for (draw* r = cells; r; r = r->next) {
		if (r->step == d->step)
			pos++;
		if (r == d)
			break;
	}
	return pos;
}

int cell_column(draw* cells, draw* d)
{
	if (pipeline_cell(d)) {
		// The stage number after the 'p' ("p12_dc5": stage 12).  A name
		// from an engine that wrote the stage as one character 48 + k
		// ("p:" for a tenth stage) gives that character's value.
		if (d->name.size() < 2)
			return 1;
		long long stage = 0;
		size_t i = 1;
		for (; i < d->name.size() && d->name[i] >= '0' && d->name[i] <= '9'; i++)
			stage = held(stage * 10 + (d->name[i] - '0'));
		return i > 1 ? static_cast<int>(stage) : d->name[1] - '0';
	}
	if (d->nocells > 1)
		return searchxpos(cells, d);
	return 1;
}

int anchor_x(int c)
{
	return held(WX / 2 + static_cast<long long>(COLSTEP) * (c - 1LL));
}

int anchor_y(int step)
{
	return held(static_cast<long long>(ROWSTEP) * step - Yoffset);
}

passigns* find_firstdc(passigns* list, const std::string& name, int io)
{
	for (passigns* r = list; r; r = r->next)
		if (cmp_str(name, r->trans, 0) == 0 && r->io == io) {
			dctmp = r;
			return r;
		}
	return nullptr;
}

passigns* findnextdc(passigns* current, const std::string& name, int io)
{
	if (!current)
		return current;
	for (passigns* r = current->next; r; r = r->next)
		if (cmp_str(r->trans, name, 0) == 0 && r->io == io)
			return r;
	return current;
}

int check_frk(passigns* arcs, draw* d)
{
	passigns* f = first_global_input(arcs, d);
	if (!f)
		return 0;
	size_t first = f->place.find('_');
	if (first == std::string::npos)
		return 0;
	size_t second = f->place.find('_', first + 1);
	if (second == std::string::npos)
		return 0;
	return at(f->place, second + 1) > '1';
}

int check_inputdc(draw* cells, passigns* arcs, draw* d)
{
	passigns* f = first_global_input(arcs, d);
	std::string t = d->name;
	if (f && f->place.find('_') != std::string::npos) {
		t = f->trans;
		for (passigns* r = arcs; r; r = r->next)
			if (cmp_str(r->place, f->place, 0) == 0 && r->io == 'o' && r->dc == 'G') {
				t = r->trans;
				break;
			}
	}
	int s = 0;
	for (draw* r = cells; r; r = r->next)
		if (cmp_str(t, r->name, 0) == 0)
			s = r->step;
	int col = 0;
	for (draw* r = cells; r; r = r->next) {
		if (r->step == s)
			col++;
		if (cmp_str(t, r->name, 0) == 0)
			break;
	}
	return col;
}

int cell_label_size(int length)
{
	if (length >= 10)
		return 10;
	if (length == 9)
		return 11;
	if (length == 8)
		return 12;
	if (length == 7)
		return 13;
	return 0;
}

int place_label_size(int length)
{
	if (length >= 8)
		return 9;
	if (length == 7)
		return 10;
	if (length == 6)
		return 11;
	if (length == 5)
		return 12;
	if (length == 4)
		return 13;
	return 0;
}

void layout_boxes(draw* cells, passigns* arcs, int k, std::vector<boxspec>& boxes)
{
	// The place of the latest search that found a record; none before the
	// first one, which shows an empty box.
	const short_text* prev = nullptr;
	dctmp = arcs;
	for (draw* d = cells; d; d = d->next) {
		int c = cell_column(cells, d);
		long long ax = anchor_x(c);
		long long ay = anchor_y(d->step);
		bool pipe = pipeline_cell(d);

		for (int j = 1; j <= d->noinputs; j++) {
			passigns* r = nth_arc(arcs, d, j, 'i');
			if (r)
				prev = &r->place;
			// Past the third input only the walk goes on; once a search
			// after the first finds nothing, every later one finds nothing
			// too, so the walk ends there (a count in dr far beyond the arcs
			// of outdc, up to INT_MAX, ends with the arcs).
			if (j > 3 && !r)
				break;
			if (j > 3)
				continue;
			const char* text = prev ? prev->c_str() : "";
			int length = prev ? cnt_str(*prev, '\n') : 0;
			bool keep = (k > 0 && d == cells)
			            || (j == 3 && !(prev && (at(*prev, 2) == 'd' || at(*prev, 3) == 'd')));
			if (!keep) {
				text = prev ? without_prefix(*prev) : "";
				length -= 2;
			}
			if (j == 1) {
				if (d->nocells <= 1)
					add_box(boxes, 0, ax - 18, ay + 1, text, length);
				else if (c == 1 || pipe)
					add_box(boxes, 0, check_frk(arcs, d) ? ax + 180 : ax - 18, ay + 1, text, length);
			} else if (j == 2) {
				add_box(boxes, 0, ax + 50, ay + 42, text, length);
			} else {
				add_box(boxes, 0, ax + 29, ay + 1, text, length);
			}
		}

		bool fork = d->nooutputs > 3;
		for (int j = 1; j <= d->nooutputs; j++) {
			passigns* r = nth_arc(arcs, d, j, 'o');
			if (r)
				prev = &r->place;
			if (j > 4 && !r) // as for the inputs
				break;
			if (j > 4)
				continue;
			const char* text = prev ? prev->c_str() : "";
			int length = prev ? cnt_str(*prev, '\n') : 0;
			bool keep = j == 3 || (j == 2 && k > 0 && !d->next);
			if (prev && !keep)
				text = without_prefix(*prev);
			if (fork) {
				if (j == 1)
					add_box(boxes, 0, ax - 86, ay + 30, text, length);
				else if (j == 2)
					add_box(boxes, 0, ax - 86, ay + 54, text, length);
				else if (j == 3)
					add_box(boxes, 0, ax - 18, ay + 81, text, length);
				else
					add_box(boxes, 0, pipe ? ax + 30 : ax + 180, ay + 81, text, length);
			} else {
				if (j == 1)
					add_box(boxes, 0, ax - 86, ay + 42, text, length);
				else if (j == 2)
					add_box(boxes, 0, ax - 18, ay + 81, text, length);
				else
					add_box(boxes, 0, ax - 65, ay + 81, text, length);
			}
		}

		add_box(boxes, 1, ax - 30, ay + 42, d->name.c_str(), cnt_str(d->name, '\n'));
	}
}

void layout_arrows(draw* cells, passigns* arcs, std::vector<arrowspec>& arrows,
                   std::FILE* trace)
{
	for (draw* d = cells; d; d = d->next) {
		int c = cell_column(cells, d);
		double ax = anchor_x(c);
		double ay = anchor_y(d->step);
		bool shared = d->nocells > 1 && !pipeline_cell(d);
		int frk = 0;
		int producer = 0;
		if (shared) {
			frk = check_frk(arcs, d);
			producer = check_inputdc(cells, arcs, d);
			if (trace)
				std::fprintf(trace, "dr->trans=%s pos=%d chkin=%d !chkfrk=%d\n",
				             d->name.c_str(), c, producer, !frk);
		}

		if (d->noinputs >= 1) {
			if (shared && c > 1 && producer == 1 && !frk)
				add_arrow(arrows, 236, ay + 12, ax, ay + 41);
			else if (shared && c == 1 && frk)
				add_arrow(arrows, ax + 200, ay + 18, ax, ay + 41);
			else
				add_arrow(arrows, ax, ay + 18, ax, ay + 41);
		}
		if (d->noinputs >= 2)
			add_arrow(arrows, ax + 50, ay + 51, ax + 30, ay + 51);
		if (d->noinputs >= 3)
			add_arrow(arrows, ax + 45, ay + 18, ax + 15, ay + 41);

		if (d->nooutputs > 3) {
			add_arrow(arrows, ax - 30, ay + 46, ax - 50, ay + 38);
			add_arrow(arrows, ax - 30, ay + 54, ax - 50, ay + 62);
			add_arrow(arrows, ax, ay + 58, ax, ay + 80);
			if (pipeline_cell(d))
				add_arrow(arrows, ax + 12, ay + 58, ax + 44, ay + 81);
			else
				add_arrow(arrows, ax, ay + 58, ax + 185, ay + 82);
		} else {
			if (d->nooutputs >= 1)
				add_arrow(arrows, ax - 30, ay + 51, ax - 50, ay + 51);
			if (d->nooutputs >= 2)
				add_arrow(arrows, ax, ay + 58, ax, ay + 80);
			if (d->nooutputs >= 3)
				add_arrow(arrows, ax - 15, ay + 58, ax - 45, ay + 80);
		}
	}
}

arrowhead arrowhead_of(double x1, double y1, double x2, double y2, double length, double half)
{
	arrowhead h;
	h.x[0] = x2;
	h.y[0] = y2;
	if (x1 == x2) {
		double dir = y2 >= y1 ? 1 : -1;
		h.x[1] = x2 - half;
		h.y[1] = y2 - dir * length;
		h.x[2] = x2 + half;
		h.y[2] = y2 - dir * length;
		return h;
	}
	double th = std::atan((y2 - y1) / std::fabs(x2 - x1));
	double s = x2 > x1 ? 1 : -1;
	double bx = x2 - length * s * std::cos(th);
	double by = y2 - length * std::sin(th);
	double ux = std::sin(th);
	double uy = -s * std::cos(th);
	h.x[1] = bx + half * ux;
	h.y[1] = by + half * uy;
	h.x[2] = bx - half * ux;
	h.y[2] = by - half * uy;
	return h;
}
