#include "diagram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "layout.h"

namespace {

const double MARGIN = 20;
const double GAP = 4;        // between a moved box and the one it cleared
const double ROW_BAND = 40;  // height of a band of the overlap index

char at(std::string_view s, size_t i)
{
	return i < s.size() ? s[i] : '\0';
}

std::string without_prefix(std::string_view place)
{
	size_t u = place.find('_');
	return std::string(u == std::string::npos ? place : place.substr(u + 1));
}

// The arrow of each place box: input j's arrow starts at the box, output
// j's arrow ends at it.  Boxes and arrows come cell by cell in the same
// order (layout_boxes, layout_arrows), so they are paired by walking both.
struct joined {
	int arrow = -1;   // index into the arrows, -1 when none
	bool at_end = false;
};

void pair_arrows(draw* cells, const std::vector<boxspec>& boxes, std::vector<joined>& join)
{
	join.assign(boxes.size(), joined());
	size_t b = 0, a = 0;
	for (draw* d = cells; d; d = d->next) {
		bool pipe = at(d->name, 0) == 'p';
		int c = 1;
		if (!pipe && d->nocells > 1) {
			c = 0;
			for (draw* r = cells; r; r = r->next) {
				if (r->step == d->step)
					c++;
				if (r == d)
					break;
			}
		}
		int inputs = std::min(d->noinputs, 3);
		for (int j = 1; j <= inputs; j++) {
			bool has_box = j > 1 || d->nocells <= 1 || c == 1 || pipe;
			if (has_box && b < boxes.size()) {
				join[b].arrow = static_cast<int>(a);
				join[b].at_end = false;
				b++;
			}
			a++;
		}
		bool fork = d->nooutputs > 3;
		int outputs = fork ? 4 : std::min(d->nooutputs, 3);
		int out_boxes = fork ? std::min(d->nooutputs, 4) : outputs;
		for (int j = 1; j <= outputs; j++) {
			if (j <= out_boxes && b < boxes.size()) {
				join[b].arrow = static_cast<int>(a);
				join[b].at_end = true;
				b++;
			}
			a++;
		}
		b++; // the cell box
	}
}

struct box_index {
	std::map<long, std::vector<size_t>> bands;
	static long band(double y) { return static_cast<long>(y / ROW_BAND) - (y < 0 ? 1 : 0); }
	void add(const diagram_box& b, size_t i)
	{
		for (long k = band(b.y); k <= band(b.y + b.h); k++)
			bands[k].push_back(i);
	}
	// The first box of the index that overlaps b and carries another
	// label (or is a cell box); -1 when none.
	long clash(const std::vector<diagram_box>& all, const diagram_box& b, size_t self) const
	{
		for (long k = band(b.y); k <= band(b.y + b.h); k++) {
			auto it = bands.find(k);
			if (it == bands.end())
				continue;
			for (size_t i : it->second)
				if (i != self && boxes_overlap(all[i], b) && (all[i].cell || all[i].text != b.text))
					return static_cast<long>(i);
		}
		return -1;
	}
};

void move_box(diagram& d, const std::vector<joined>& join, size_t i, double dx, double dy)
{
	d.boxes[i].x += dx;
	d.boxes[i].y += dy;
	if (join[i].arrow < 0)
		return;
	diagram_arrow& a = d.arrows[static_cast<size_t>(join[i].arrow)];
	if (join[i].at_end) {
		a.x2 += dx;
		a.y2 += dy;
	} else {
		a.x1 += dx;
		a.y1 += dy;
	}
}

} // namespace

double label_width(const std::string& text)
{
	return 7.0 * static_cast<double>(text.size());
}

bool boxes_overlap(const diagram_box& a, const diagram_box& b)
{
	return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void make_diagram(draw* cells, passigns* arcs, int k, diagram& d)
{
	d = diagram();
	std::vector<boxspec> specs;
	layout_boxes(cells, arcs, k, specs);
	std::vector<arrowspec> arrows;
	char* buf = nullptr;
	size_t len = 0;
	std::FILE* trace = open_memstream(&buf, &len);
	layout_arrows(cells, arcs, arrows, trace);
	if (trace) {
		std::fclose(trace);
		d.trace.assign(buf, len);
		std::free(buf);
	}
	for (const arrowspec& a : arrows)
		d.arrows.push_back({a.x1, a.y1, a.x2, a.y2});
	for (const boxspec& s : specs)
		d.boxes.push_back({s.cell, double(s.x), double(s.y), double(s.w), double(s.h),
		                   s.text ? s.text : ""});
	std::vector<joined> join;
	pair_arrows(cells, specs, join);

	// Labels of one size: a box grows about its centre to hold its label.
	for (diagram_box& b : d.boxes) {
		double need = label_width(b.text) + 8;
		if (need > b.w) {
			b.x -= (need - b.w) / 2;
			b.w = need;
		}
	}

	// A fork's fourth output that no cell of the diagram takes (no later
	// branch continues in this net) stands beside the third, not far off
	// in the next column.
	{
		std::vector<std::string> taken;
		for (passigns* r = arcs; r; r = r->next)
			if (r->io == 'i')
				taken.push_back(without_prefix(r->place));
		std::sort(taken.begin(), taken.end());
		size_t b = 0;
		for (draw* c = cells; c; c = c->next) {
			// count this cell's boxes as pair_arrows did
			size_t first = b;
			while (b < d.boxes.size() && !d.boxes[b].cell)
				b++;
			size_t cellbox = b++;
			if (c->nooutputs <= 3 || at(c->name, 0) == 'p' || cellbox >= d.boxes.size())
				continue;
			// the fourth output box is the last place box before the cell box
			if (cellbox == first)
				continue;
			size_t i = cellbox - 1;
			if (join[i].arrow < 0 || !join[i].at_end)
				continue;
			if (std::binary_search(taken.begin(), taken.end(), d.boxes[i].text))
				continue;
			double ax = d.boxes[cellbox].x + d.boxes[cellbox].w / 2;
			double ay = d.boxes[cellbox].y - 42;
			diagram_box& o = d.boxes[i];
			o.x = ax + 30 + (36 - o.w) / 2;
			diagram_arrow& a = d.arrows[static_cast<size_t>(join[i].arrow)];
			a = {ax + 12, ay + 58, o.x + o.w / 2, ay + 81};
		}
	}

	// No box covers a box with another label: a place box that would is
	// moved right past it, with its arrow.  The same place drawn twice (an
	// output of one cell, the input of the next) stays one box.
	box_index index;
	for (size_t i = 0; i < d.boxes.size(); i++) {
		if (!d.boxes[i].cell) {
			for (int tries = 0; tries < 1000; tries++) {
				long j = index.clash(d.boxes, d.boxes[i], i);
				if (j < 0)
					break;
				const diagram_box& other = d.boxes[static_cast<size_t>(j)];
				move_box(d, join, i, other.x + other.w + GAP - d.boxes[i].x, 0);
			}
		}
		index.add(d.boxes[i], i);
	}
	// A cell box laid over a place box drawn earlier moves that place box.
	for (size_t i = 0; i < d.boxes.size(); i++) {
		if (!d.boxes[i].cell)
			continue;
		for (int tries = 0; tries < 1000; tries++) {
			long j = index.clash(d.boxes, d.boxes[i], i);
			if (j < 0 || d.boxes[static_cast<size_t>(j)].cell)
				break;
			size_t p = static_cast<size_t>(j);
			move_box(d, join, p, d.boxes[i].x + d.boxes[i].w + GAP - d.boxes[p].x, 0);
			index = box_index();
			for (size_t q = 0; q < d.boxes.size(); q++)
				index.add(d.boxes[q], q);
		}
	}

	bool any = false;
	auto extend = [&](double x1, double y1, double x2, double y2) {
		if (!any) {
			d.left = x1;
			d.top = y1;
			d.right = x2;
			d.bottom = y2;
			any = true;
			return;
		}
		d.left = std::min(d.left, x1);
		d.top = std::min(d.top, y1);
		d.right = std::max(d.right, x2);
		d.bottom = std::max(d.bottom, y2);
	};
	for (const diagram_box& b : d.boxes)
		extend(b.x, b.y, b.x + b.w, b.y + b.h);
	for (const diagram_arrow& a : d.arrows)
		extend(std::min(a.x1, a.x2), std::min(a.y1, a.y2), std::max(a.x1, a.x2), std::max(a.y1, a.y2));
	if (!any)
		extend(0, 0, 200, 100);
	d.left -= MARGIN;
	d.top -= MARGIN;
	d.right += MARGIN;
	d.bottom += MARGIN;
}
