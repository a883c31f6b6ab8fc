// Window helpers for the viewer's tests under Xvfb: waiting for a window to
// be drawn, reading its pixels and saving them as a PNG image.
#pragma once

#include <string>
#include <vector>

class Fl_Window;

// Shows win and runs the event loop until it has been drawn.
void show_and_draw(Fl_Window* win);

// Redraws win and waits until the redraw is done.
void redraw_now(Fl_Window* win);

// The window's pixels as RGB triples, row by row.
struct pixels {
	int w = 0, h = 0;
	std::vector<unsigned char> rgb;
	bool is(int x, int y, unsigned color) const; // an FLTK colour index
	bool is_rgb(int x, int y, int r, int g, int b) const;
};
pixels read_window(Fl_Window* win);

// Writes the pixels as a PNG file; returns false when it cannot.
bool save_png(const pixels& p, const std::string& path);

