/*
 * Draws FLTK windows for real and looks at the result. Showing or redrawing runs the event loop
 * for a short bounded time, after which read_window copies the pixels into a pixels value that can
 * be queried or saved as PNG. Draw before reading, as reading does not redraw.
 */
#include "gui_support.h"

#include <cstdio>

#include <png.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

void wait_a_little()
{
	for (int i = 0; i < 20; i++)
		Fl::wait(0.01);
	Fl::flush();
	Fl::check();
}

} // namespace

void show_and_draw(Fl_Window* win)
{
	win->show();
	for (int i = 0; i < 200 && !win->visible(); i++)
		Fl::wait(0.01);
	wait_a_little();
}

void redraw_now(Fl_Window* win)
{
	win->redraw();
	wait_a_little();
}

bool pixels::is_rgb(int x, int y, int r, int g, int b) const
{
	// A point outside the image matches no colour.
	if (x < 0 || y < 0 || x >= w || y >= h)
		return false;
	const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
	return p[0] == r && p[1] == g && p[2] == b;
}

bool pixels::is(int x, int y, unsigned color) const
{
	unsigned char r, g, b;
	Fl::get_color(color, r, g, b);
	return is_rgb(x, y, r, g, b);
}

pixels read_window(Fl_Window* win)
{
	pixels p;
	// fl_read_image reads from the current window. Without alpha it gives 3 bytes per pixel, in an
	// array the caller must delete.
	win->make_current();
	p.w = win->w();
	p.h = win->h();
	unsigned char* data = fl_read_image(nullptr, 0, 0, p.w, p.h);
	if (data) {
		p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
		delete[] data;
	}
	return p;
}

bool save_png(const pixels& p, const std::string& path)
{
	if (p.rgb.empty())
		return false;
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
		return false;
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png ? png_create_info_struct(png) : nullptr;
	// libpng reports errors by jumping back here, so this branch also cleans up after a failure in
	// the calls below.
	if (!png || !info || setjmp(png_jmpbuf(png))) {
		png_destroy_write_struct(&png, &info);
		std::fclose(f);
		return false;
	}
	png_init_io(png, f);
	png_set_IHDR(png, info, p.w, p.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
	             PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	for (int y = 0; y < p.h; y++)
		png_write_row(png, &p.rgb[static_cast<size_t>(y) * p.w * 3]);
	png_write_end(png, nullptr);
	png_destroy_write_struct(&png, &info);
	// Closing flushes the last data, so a failure here counts as well.
	return std::fclose(f) == 0;
}

