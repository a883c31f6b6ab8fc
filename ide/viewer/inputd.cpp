#include "inputd.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

draw* dr_start = nullptr;
draw* dr_last = nullptr;
passigns* dc_start = nullptr;
passigns* dc_last = nullptr;

namespace {

std::string task_file(const char* stem, int k)
{
	std::string name(stem);
	if (k > 0)
		name.push_back(static_cast<char>('0' + k));
	return name;
}

// Reads the next run of non-blank characters, whatever its length.
// Returns 0 when the end of the file comes first.
int read_word(std::FILE* f, std::string& word)
{
	int ch;
	word.clear();
	while ((ch = std::getc(f)) != EOF && std::isspace(ch))
		;
	if (ch == EOF)
		return 0;
	do
		word.push_back(static_cast<char>(ch));
	while ((ch = std::getc(f)) != EOF && !std::isspace(ch));
	return 1;
}

// Skips n words; returns 0 when the file ended first.
int skip_words(std::FILE* f, int n)
{
	std::string word;
	for (int i = 0; i < n; i++)
		if (!read_word(f, word))
			return 0;
	return 1;
}

// Reads a word as a decimal number: leading sign and digits, 0 when it has
// none; values beyond the range of int are held at its ends.
int read_number(std::FILE* f, int& n)
{
	std::string word;
	if (!read_word(f, word))
		return 0;
	long v = std::strtol(word.c_str(), nullptr, 10);
	if (v > INT_MAX)
		v = INT_MAX;
	if (v < INT_MIN)
		v = INT_MIN;
	n = static_cast<int>(v);
	return 1;
}

std::FILE* open_input(const std::string& name, std::string& unopened)
{
	std::FILE* f = std::fopen(name.c_str(), "r");
	if (!f) {
		unopened = name;
	}
	return f;
}

} // namespace

std::string dr_file(int k)
{
	return task_file("./dr", k);
}

std::string outdc_file(int k)
{
	return task_file("./outdc", k);
}

int input_d(int k, std::string& unopened)
{
	std::string name = dr_file(k);
	std::FILE* f = open_input(name, unopened);
	if (!f)
		return 0;
	// title "//dc draw", then the five header words
	skip_words(f, 2);
	skip_words(f, 5);
	dr_start = dr_last = nullptr;
	for (;;) {
		std::string word;
		int step, nocells, noinputs, nooutputs;
		if (!read_word(f, word) || !read_number(f, step) || !read_number(f, nocells)
		    || !read_number(f, noinputs) || !read_number(f, nooutputs))
			break;
		draw_store(&dr_start, &dr_last);
		dr_last->name = word;
		dr_last->step = step;
		dr_last->nocells = nocells;
		dr_last->noinputs = noinputs;
		dr_last->nooutputs = nooutputs;
	}
	std::fclose(f);

	name = outdc_file(k);
	f = open_input(name, unopened);
	if (!f)
		return 0;
	// title "//global control net output", then the six header words
	skip_words(f, 4);
	skip_words(f, 6);
	dc_start = dc_last = nullptr;
	for (;;) {
		std::string trans, place, io, dc, gl;
		if (!read_word(f, trans) || !read_word(f, place) || !read_word(f, io)
		    || !read_word(f, dc) || !read_word(f, gl))
			break;
		passign_store(&dc_start, &dc_last);
		dc_last->trans = trans;
		dc_last->place = place;
		dc_last->io = io[0];
		dc_last->dc = gl[0];
	}
	std::fclose(f);
	return 1;
}
