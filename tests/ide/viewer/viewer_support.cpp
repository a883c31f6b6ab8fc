/*
 * Turns rows of cells and arcs into viewer input, either as text for the net files or as records
 * put straight into the global lists. The text route needs the process to stand in the files'
 * directory, which in_dir arranges for its lifetime. The record route touches no file.
 */
#include "viewer_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "ide/viewer/inputd.h"

namespace {

std::string padded(const std::string& s, int width)
{
	std::string out = s;
	// A longer string is kept whole, so the column then grows.
	if (static_cast<int>(s.size()) < width)
		out.append(width - s.size(), ' ');
	return out;
}

std::string number(int n, int spaces)
{
	// 5 and 12 with spaces 12 both fill 13 columns; 100 fills 14.
	return std::to_string(n) + std::string(n > 9 ? spaces - 1 : spaces, ' ');
}

} // namespace

std::string dr_text(const std::vector<cell_row>& cells)
{
	std::string t = "//dc draw\n";
	t += padded("trans", 13) + padded("step", 13) + padded("nocells", 13)
	     + padded("noinputs", 13) + "nooutputs\n";
	for (const cell_row& c : cells)
		t += padded(c.name, 13) + number(c.step, 12) + number(c.nocells, 12)
		     + number(c.noinputs, 12) + number(c.nooutputs, 13) + "\n";
	return t;
}

std::string outdc_text(const std::vector<arc_row>& arcs)
{
	std::string t = "//global control net output\n";
	for (const char* label : {"trans", "place", "i/o", "d/c", "G/L", "ini"})
		t += padded(label, 13);
	t += "\n";
	for (const arc_row& a : arcs)
		t += padded(a.trans, 13) + padded(a.place, 13) + std::string(1, a.io)
		     + std::string(12, ' ') + "c" + std::string(12, ' ') + std::string(1, a.gl)
		     + std::string(12, ' ') + std::string(39, ' ') + "\n";
	return t;
}

in_dir::in_dir(const workdir& w)
{
	char buf[4096];
	if (getcwd(buf, sizeof buf))
		old_ = buf;
	if (chdir(w.path().c_str()) != 0)
		ADD_FAILURE() << "cannot enter " << w.path();
}

in_dir::~in_dir()
{
	// old_ is empty when getcwd failed, and the process then stays where it is.
	if (!old_.empty() && chdir(old_.c_str()) != 0)
		ADD_FAILURE() << "cannot go back to " << old_;
}

void set_net(const std::vector<cell_row>& cells, const std::vector<arc_row>& arcs)
{
	dr_start = dr_last = nullptr;
	for (const cell_row& c : cells) {
		draw_store(&dr_start, &dr_last);
		dr_last->name = c.name;
		dr_last->step = c.step;
		dr_last->nocells = c.nocells;
		dr_last->noinputs = c.noinputs;
		dr_last->nooutputs = c.nooutputs;
	}
	dc_start = dc_last = nullptr;
	for (const arc_row& a : arcs) {
		passign_store(&dc_start, &dc_last);
		dc_last->trans = a.trans;
		dc_last->place = a.place;
		dc_last->io = a.io;
		// The record's dc takes the G/L letter; outdc_text writes a constant c as d/c.
		dc_last->dc = a.gl;
	}
}
