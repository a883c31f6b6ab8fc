/*
 * Turns the choices in the view options into either a text window on a net file or a diagram
 * window with cell statistics. The callback asks for the task ordinal first, then builds the file
 * name and title from it, or passes it to open_diagram. The statistics come from separate walks
 * over the linked cell list, one per kind of cell. The choices are shared globals that are read
 * afresh on each call.
 */
#include "viewtd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Window.H>

#include "draw.h"
#include "inputd.h"
#include "ide/shell/dialogs.h"
#include "ide/shell/shell.h"

namespace {

// Gives '\0' past the end, so short cell names simply fail the character tests.
char at(const std::string& s, size_t i)
{
	return i < s.size() ? s[i] : '\0';
}

// 'm_ddc4' passes by its second and fourth characters, 'dd1' by its second alone.
bool dummy_cell(const draw* d)
{
	return (at(d->name, 1) == '_' && at(d->name, 3) == 'd') || at(d->name, 1) == 'd';
}

// Six spaces, the count and the kind, plural unless the count is 1.
void count_line(std::string& text, int n, const char* kind)
{
	text += "      " + std::to_string(n) + " " + kind;
	if (n != 1)
		text += "s";
	text += "\n";
}

} // namespace

int countdccells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		n++;
	return n;
}

int countfrkcells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		if (d->nooutputs > 3)
			n++;
	return n;
}

// The input count runs one above the label: noinputs 2 is reported as a 1-input cell, 3 as a
// 2-input cell.
int countn1dccells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		if (d->noinputs == 2 && d->nooutputs <= 3 && !dummy_cell(d))
			n++;
	return n;
}

int countn2dccells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		if (d->noinputs == 3 && d->nooutputs <= 3 && !dummy_cell(d))
			n++;
	return n;
}

int countddccells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		if (dummy_cell(d) && d->noinputs <= 3)
			n++;
	return n;
}

int countddjoincells(draw* cells)
{
	int n = 0;
	for (draw* d = cells; d; d = d->next)
		if (d->noinputs > 3)
			n++;
	return n;
}

// The kinds overlap, so the lines need not add up to the total: a cell with 4 inputs and 4 outputs
// counts as both fork and join. The 1-input line appears even at zero.
std::string dc_statistics(draw* cells)
{
	std::string text = " Total Rodov cells (" + std::to_string(countdccells(cells)) + ") :-\n";
	int n = countfrkcells(cells);
	if (n > 0)
		count_line(text, n, "fork cell");
	count_line(text, countn1dccells(cells), "1-input cell");
	n = countn2dccells(cells);
	if (n > 0)
		count_line(text, n, "2-input cell");
	n = countddccells(cells);
	if (n > 0)
		count_line(text, n, "dummy cell");
	n = countddjoincells(cells);
	if (n > 0)
		count_line(text, n, "join cell");
	return text;
}

int view_task()
{
	int k = 0;
	int i = 1;
	// Ordinals start at 1 because 0 means the main module; the bound keeps i below 100 as an index
	// into tchoice.
	for (addlist* t = tsk_start; t && i < 100; t = t->next, i++)
		if (tchoice[i] && tchoice[i]->value() == 1)
			k = i;
	return k;
}

std::string view_file(int k)
{
	std::string name;
	if (datav == 1)
		name = "./outdn";
	else if (localv == 1)
		name = "./outlc";
	else if (globalv == 1)
		name = "./outdc";
	else
		return name;
	// Task 2 of the global control net gives "./outdc2".
	if (k > 0)
		name.push_back(static_cast<char>('0' + k));
	return name;
}

std::string view_title(const std::string& file, int k)
{
	std::string what = datav == 1 ? "data net" : localv == 1 ? "local control net" : "global control net";
	// Without a '/', rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
	std::string title = file.substr(file.rfind('/') + 1) + ": " + what + " of ";
	if (k <= 0) {
		title += "the main module";
	} else {
		std::string name;
		int i = 1;
		for (addlist* t = tsk_start; t; t = t->next, i++)
			if (i == k)
				name = t->name;
		// An ordinal past the end of the task list leaves name empty, so the number is shown
		// instead.
		title += name.empty() ? "task " + std::to_string(k) : "task " + name;
	}
	if (!pname.empty())
		title += " - " + pname;
	return title;
}

void viewtd_cb(Fl_Widget*, void*)
{
	int k = view_task();
	if (textv == 1) {
		std::string name = view_file(k);
		if (name.empty() || !textbuf2)
			return;
		// A missing net file is named; no empty window opens.
		if (std::FILE* f = std::fopen(name.c_str(), "r")) {
			// The file is opened here just to test it; loadfile opens it again by name.
			std::fclose(f);
		} else {
			std::string text = "Cannot open " + name + ": " + std::strerror(errno)
			                   + ".\nSynthesise first (Synth) to write the net files.";
			dialogs.alert(text.c_str());
			return;
		}
		textbuf2->loadfile(name.c_str(), 131072);
		if (wtext) {
			// copy_label keeps its own copy, which is needed because the title string is a
			// temporary.
			wtext->copy_label(view_title(name, k).c_str());
			wtext->show();
		}
	} else if (diagv == 1 && globalv == 1) {
		Fl_Multiline_Output* out;
		std::string unopened;
		Fl_Window* win = open_diagram(k, out, unopened);
		if (!win) {
			// A missing file must not end the environment: the editor may
			// hold unsaved text.
			std::string text = "Cannot open " + unopened
			                   + ".\nSynthesise first (Synth) to write the net files.";
			dialogs.alert(text.c_str());
		} else {
			out->color(49);
			out->textfont(4);
			out->textsize(13);
			std::string text = dc_statistics(dr_start);
			out->value(text.c_str());
			win->show();
		}
	}
}
