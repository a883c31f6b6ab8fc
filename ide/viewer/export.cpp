/*
 * Writes a finished diagram to a file, for the diagram window as well as for the command line. The
 * SVG is built as one string and written at once. The PNG is painted by paint_diagram strip by
 * strip off screen, read back and passed to libpng row by row, so its memory use does not grow
 * with the height. Both exporters return false with the reason in error. export_main checks its
 * arguments, enters the directory of the run, then reads, lays out and exports the net in the same
 * order as the window does.
 */
#include "export.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <png.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "draw.h"
#include "inputd.h"
#include "layout.h"

namespace {

// Strips of at most this many rows are drawn off screen one after the
// other, so that a diagram of any height fits the server's limits.
const int STRIP = 512;
// The widest picture an X pixmap can hold.
const int MAX_WIDTH = 32767;

std::string escaped(const std::string& text)
{
	std::string out;
	for (char c : text) {
		switch (c) {
		case '&': out += "&amp;"; break;
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '"': out += "&quot;"; break;
		case '\'': out += "&apos;"; break;
		// The cast matters where char is signed: bytes from 0x80 up would be negative there and
		// turn into blanks. As it is, they pass unchanged and UTF-8 labels stay whole.
		default:
			// Control characters are not allowed in XML text.
			if (static_cast<unsigned char>(c) < 0x20)
				out += ' ';
			else
				out += c;
		}
	}
	return out;
}

std::string num(double v)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%.2f", v);
	std::string s = buf;
	// The two decimals guarantee a point, where the stripping of zeros stops: 12.50 becomes 12.5
	// and 100.00 becomes 100, not 1. A tiny negative such as -0.001 ends as "-0" and is written as
	// 0.
	while (s.back() == '0')
		s.pop_back();
	if (s.back() == '.')
		s.pop_back();
	return s == "-0" ? "0" : s;
}

std::string rgb(Fl_Color c)
{
	unsigned char r, g, b;
	Fl::get_color(c, r, g, b);
	// Holds exactly '#', six hex digits and the closing NUL.
	char buf[8];
	std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
	return buf;
}

// Owns the file and the libpng structures for every way out of export_png. Code that closes the
// file itself must set f to null, or it would be closed twice.
struct png_file {
	std::FILE* f = nullptr;
	png_structp png = nullptr;
	png_infop info = nullptr;
	~png_file()
	{
		if (png)
			png_destroy_write_struct(&png, info ? &info : nullptr);
		if (f)
			std::fclose(f);
	}
};

} // namespace

std::string diagram_svg(const diagram& d)
{
	// Rounded up so that a fraction of a unit at the right or bottom edge is not cut off. All
	// coordinates below are shifted by left and top, because the view starts at 0, 0.
	double W = std::ceil(d.width()), H = std::ceil(d.height());
	std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
	s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(W) + "\" height=\"" + num(H)
	     + "\" viewBox=\"0 0 " + num(W) + " " + num(H) + "\">\n";
	s += "<rect x=\"0\" y=\"0\" width=\"" + num(W) + "\" height=\"" + num(H) + "\" fill=\""
	     + rgb(39) + "\"/>\n";
	s += "<g stroke=\"#ffffff\" stroke-width=\"1.5\" fill=\"#ffffff\">\n";
	for (const diagram_arrow& a : d.arrows) {
		double x1 = a.x1 - d.left, y1 = a.y1 - d.top, x2 = a.x2 - d.left, y2 = a.y2 - d.top;
		// Same head as on screen at 100 %. An arrow straight down from (50, 18) to (50, 41) has
		// its tip at (50, 41) and its base corners at (46, 32) and (54, 32).
		arrowhead h = arrowhead_of(x1, y1, x2, y2, 9, 4);
		s += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\""
		     + num(y2) + "\"/><polygon stroke-width=\"0.5\" points=\"" + num(h.x[0]) + "," + num(h.y[0])
		     + " " + num(h.x[1]) + "," + num(h.y[1]) + " " + num(h.x[2]) + "," + num(h.y[2]) + "\"/>\n";
	}
	s += "</g>\n";
	s += "<g font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" font-size=\""
	     + std::to_string(LABEL_SIZE) + "\" text-anchor=\"middle\">\n";
	for (const diagram_box& b : d.boxes) {
		double x = b.x - d.left, y = b.y - d.top;
		if (b.cell)
			s += "<rect class=\"cell\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(b.w)
			     + "\" height=\"" + num(b.h) + "\" fill=\"" + rgb(FL_WHITE)
			     + "\" stroke=\"#000000\"/>";
		else
			s += "<rect class=\"place\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\""
			     + num(b.w) + "\" height=\"" + num(b.h) + "\" rx=\"8\" fill=\"" + rgb(49)
			     + "\" stroke=\"#404040\"/>";
		// SVG places text by its baseline, so 4 is added to the middle of the box to centre the
		// label roughly by height: a box at y 10 with height 18 gets its text at 23.
		s += "<text x=\"" + num(x + b.w / 2) + "\" y=\"" + num(y + b.h / 2 + 4) + "\">"
		     + escaped(b.text) + "</text>\n";
	}
	s += "</g>\n</svg>\n";
	return s;
}

bool export_svg(const diagram& d, const std::string& path, std::string& error)
{
	std::FILE* f = std::fopen(path.c_str(), "w");
	if (!f) {
		error = std::strerror(errno);
		return false;
	}
	std::string text = diagram_svg(d);
	bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
	// Saved before fclose can change errno.
	int err = errno;
	// Buffered text may reach the disk only here, so a full disk can show up first in fclose. An
	// earlier write error keeps its own reason.
	if (std::fclose(f) != 0 && ok) {
		ok = false;
		err = errno;
	}
	if (!ok) {
		error = std::strerror(err);
		// A half-written file is not left behind.
		std::remove(path.c_str());
	}
	return ok;
}

bool export_png(const diagram& d, const std::string& path, std::string& error)
{
	int W = static_cast<int>(std::ceil(d.width()));
	int H = static_cast<int>(std::ceil(d.height()));
	// Checked before the file is opened, so a refusal leaves an existing file untouched. The
	// height needs no such limit because of the strips.
	if (W > MAX_WIDTH) {
		error = "the diagram is " + std::to_string(W) + " pixels wide, more than a picture of the "
		        "display can hold (" + std::to_string(MAX_WIDTH) + "); export it as SVG";
		return false;
	}
	fl_open_display();
	// Drawing needs a graphics context even when no window was shown.
	if (!fl_gc)
		fl_gc = XCreateGC(fl_display, RootWindow(fl_display, fl_screen), 0, nullptr);
	png_file out;
	out.f = std::fopen(path.c_str(), "wb");
	if (!out.f) {
		error = std::strerror(errno);
		return false;
	}
	out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	out.info = out.png ? png_create_info_struct(out.png) : nullptr;
	if (!out.png || !out.info) {
		error = "libpng cannot start";
		std::fclose(out.f);
		out.f = nullptr;
		std::remove(path.c_str());
		return false;
	}
	Fl_Offscreen strip = 0;
	// No error handlers were given to png_create_write_struct, so a libpng failure in the calls
	// below jumps back to this point with a value other than 0.
	if (setjmp(png_jmpbuf(out.png))) {
		if (strip)
			fl_delete_offscreen(strip);
		error = "libpng could not write the picture";
		std::fclose(out.f);
		out.f = nullptr;
		std::remove(path.c_str());
		return false;
	}
	png_init_io(out.png, out.f);
	png_set_IHDR(out.png, out.info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
	             PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(out.png, out.info);
	int rows = std::min(STRIP, H);
	strip = fl_create_offscreen(W, rows);
	for (int top = 0; top < H; top += rows) {
		// The last strip may be shorter: 1200 rows are drawn as 512, 512 and 176.
		int n = std::min(rows, H - top);
		fl_begin_offscreen(strip);
		fl_color(39);
		// The strip is reused, so the picture of the previous round must be painted over first.
		fl_rectf(0, 0, W, rows);
		// Moving the diagram up by top puts its row top on row 0 of the strip.
		paint_diagram(d, 1, 0, -top, 0, 0, W, n);
		// Reads from the current drawing surface, so it must come before fl_end_offscreen. Given
		// no buffer, it allocates one, which is freed below.
		unsigned char* data = fl_read_image(nullptr, 0, 0, W, n);
		fl_end_offscreen();
		if (!data) {
			fl_delete_offscreen(strip);
			strip = 0;
			error = "the picture could not be read back from the display";
			std::fclose(out.f);
			out.f = nullptr;
			std::remove(path.c_str());
			return false;
		}
		// Three bytes per pixel, as the 8-bit RGB header promises: at width 200, row 2 starts at
		// byte 1200.
		for (int y = 0; y < n; y++)
			png_write_row(out.png, data + static_cast<size_t>(y) * W * 3);
		delete[] data;
	}
	fl_delete_offscreen(strip);
	strip = 0;
	png_write_end(out.png, nullptr);
	std::FILE* f = out.f;
	// Cleared first, so that the destructor does not close the file again. The close is checked
	// because the last buffered bytes are written there.
	out.f = nullptr;
	if (std::fclose(f) != 0) {
		error = std::strerror(errno);
		std::remove(path.c_str());
		return false;
	}
	return true;
}

bool export_requested(const std::vector<std::string>& args)
{
	return !args.empty() && args[0] == "--export";
}

int export_main(const std::vector<std::string>& args)
{
	const char* usage = "usage: quilbor --export FILE.png|FILE.svg [--task K] [DIR]\n";
	std::string file, dir = ".";
	int task = 0;
	bool have_dir = false;
	// args[0] is "--export" itself. FILE counts only directly after it; "--task" and DIR may
	// follow in either order, and a second DIR is refused.
	for (size_t i = 1; i < args.size(); i++) {
		const std::string& a = args[i];
		if (a == "--task" && i + 1 < args.size()) {
			char* end = nullptr;
			// Empty text, trailing characters as in "3x", and numbers outside 0 to 74 ('z' - '0')
			// are refused. Task 3 reads "dr3", task 10 reads "dr:".
			long k = std::strtol(args[i + 1].c_str(), &end, 10);
			// Task files carry one character '0' + K.
			if (!*args[i + 1].c_str() || *end || k < 0 || k > 'z' - '0') {
				std::fprintf(stderr, "quilbor: --task needs a task number, not '%s'\n%s",
				             args[i + 1].c_str(), usage);
				return 2;
			}
			task = static_cast<int>(k);
			i++;
		} else if (file.empty() && i == 1) {
			file = a;
		} else if (!have_dir && !a.empty() && a[0] != '-') {
			dir = a;
			have_dir = true;
		} else {
			std::fprintf(stderr, "quilbor: unexpected argument '%s'\n%s", a.c_str(), usage);
			return 2;
		}
	}
	// The size must exceed 4, so a bare ".svg" is refused. Case counts: "net.PNG" is refused too.
	bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
	bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
	if (!svg && !png) {
		std::fprintf(stderr, "quilbor: the export file must end in .png or .svg\n%s", usage);
		return 2;
	}
	// FILE is relative to where the command was given, DIR holds the run.
	if (file[0] != '/') {
		char cwd[4096];
		if (!getcwd(cwd, sizeof cwd)) {
			std::fprintf(stderr, "quilbor: %s\n", std::strerror(errno));
			return 1;
		}
		// Made absolute before the chdir below: "net.svg" given in /work with DIR "run" goes to
		// /work/net.svg, not into run.
		file = std::string(cwd) + "/" + file;
	}
	// input_d opens "./dr" and "./outdc", so the process itself has to be in DIR.
	if (chdir(dir.c_str()) != 0) {
		std::fprintf(stderr, "quilbor: cannot enter %s: %s\n", dir.c_str(), std::strerror(errno));
		return 1;
	}
	std::string unopened;
	if (!input_d(task, unopened)) {
		std::fprintf(stderr, "quilbor: cannot open file %s in %s (run Synth there first)\n",
		             unopened.c_str(), dir.c_str());
		return 1;
	}
	// Same layout as in the window, but the trace in d is not written to a file here.
	diagram d;
	make_diagram(dr_start, dc_start, task, d);
	std::string error;
	// Only the exporter chosen by the file's ending runs; its reason goes to standard error.
	if (!(svg ? export_svg(d, file, error) : export_png(d, file, error))) {
		std::fprintf(stderr, "quilbor: cannot write %s: %s\n", file.c_str(), error.c_str());
		return 1;
	}
	return 0;
}
