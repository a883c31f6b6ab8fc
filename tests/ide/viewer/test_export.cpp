// Exporting the diagram: SVG text with every box and escaped labels, a PNG
// of the whole diagram drawn off screen in strips, the export items of the
// diagram window, and the command line "quilbor --export".
#include <gtest/gtest.h>

#include "support/ide_fixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include <FL/Fl_Multiline_Output.H>

#include "ide/viewer/diagram.h"
#include "ide/viewer/draw.h"
#include "ide/viewer/export.h"
#include "ide/viewer/inputd.h"
#include "ide/viewer/viewtd.h"
#include "viewer_support.h"

namespace {

struct picture {
	int w = 0, h = 0;
	std::vector<unsigned char> rgb;
	bool is(int x, int y, int r, int g, int b) const
	{
		if (x < 0 || y < 0 || x >= w || y >= h)
			return false;
		const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
		return p[0] == r && p[1] == g && p[2] == b;
	}
};

picture read_png(const std::string& path)
{
	picture pic;
	png_image image;
	std::memset(&image, 0, sizeof image);
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return pic;
	image.format = PNG_FORMAT_RGB;
	pic.rgb.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) {
		png_image_free(&image);
		return picture();
	}
	pic.w = static_cast<int>(image.width);
	pic.h = static_cast<int>(image.height);
	return pic;
}

int count(const std::string& text, const std::string& what)
{
	int n = 0;
	for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
		n++;
	return n;
}

class Export : public ide_fixture {
protected:
	void TearDown() override
	{
		delete window1;
		window1 = nullptr;
		ide_fixture::TearDown();
	}

	// A chain of n cells as the engine writes it, one per step.
	void chain(int n, const std::string& first_name = "m_dc1")
	{
		std::vector<cell_row> cells;
		std::vector<arc_row> arcs;
		for (int k = 1; k <= n; k++) {
			std::string s = std::to_string(k), p = std::to_string(k - 1);
			std::string name = k == 1 ? first_name : "m_dc" + s;
			cells.push_back({name, k, 1, 2, 2});
			arcs.push_back({name, "m_o" + p, 'i', 'G'});
			arcs.push_back({name, "m_d" + p, 'i', 'L'});
			arcs.push_back({name, "m_c" + s, 'o', 'L'});
			arcs.push_back({name, "m_o" + s, 'o', 'G'});
		}
		dir.write("dr", dr_text(cells));
		dir.write("outdc", outdc_text(arcs));
	}

	diagram read_diagram(int k = 0)
	{
		std::string unopened;
		EXPECT_EQ(input_d(k, unopened), 1) << unopened;
		diagram d;
		make_diagram(dr_start, dc_start, k, d);
		return d;
	}
};

} // namespace

// The SVG holds the canvas, one line and head per arrow and one rectangle
// and text per box, placed relative to the diagram's top-left corner;
// texts are escaped.
TEST_F(Export, SvgHasEveryBoxAndArrowWithEscapedLabels)
{
	chain(3, "m_<dc&1>");
	diagram d = read_diagram();
	std::string svg = diagram_svg(d);
	EXPECT_EQ(svg.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
	EXPECT_NE(svg.find("width=\"" + std::to_string(static_cast<int>(std::ceil(d.width()))) + "\""),
	          std::string::npos);
	EXPECT_EQ(count(svg, "<line "), static_cast<int>(d.arrows.size()));
	EXPECT_EQ(count(svg, "<polygon "), static_cast<int>(d.arrows.size()));
	EXPECT_EQ(count(svg, "<rect class=\"cell\""), 3);
	EXPECT_EQ(count(svg, "<rect class=\"place\""), 3 * 4);
	EXPECT_NE(svg.find(">m_&lt;dc&amp;1&gt;</text>"), std::string::npos);
	EXPECT_EQ(svg.find("<dc&"), std::string::npos);
	EXPECT_NE(svg.find(">m_dc3</text>"), std::string::npos);
	// m_dc2: A = (220, 110), cell box at (190, 152), 60 wide; the
	// diagram's left edge is m_dc1's first output at 134, less 20.
	EXPECT_NE(svg.find("<rect class=\"cell\" x=\"" + std::to_string(190 - 114) + "\" y=\""
	                   + std::to_string(152 - static_cast<int>(d.top)) + "\""),
	          std::string::npos);
	EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// The PNG is the whole diagram at 100 %, however tall (drawn in strips):
// 300 steps are 24,000 pixels; every cell box shows its black border and
// white inside where the layout puts it, and the canvas is dark gray.
TEST_F(Export, PngIsTheWholeDiagramWithEveryCell)
{
	chain(300);
	diagram d = read_diagram();
	std::string error;
	ASSERT_TRUE(export_png(d, dir.file("all.png"), error)) << error;
	picture p = read_png(dir.file("all.png"));
	EXPECT_EQ(p.w, static_cast<int>(std::ceil(d.width())));
	EXPECT_EQ(p.h, static_cast<int>(std::ceil(d.height())));
	EXPECT_GT(p.h, 300 * 80);
	unsigned char r, g, b;
	Fl::get_color(39, r, g, b);
	EXPECT_TRUE(p.is(2, 2, r, g, b));
	int cells = 0;
	for (const diagram_box& box : d.boxes) {
		if (!box.cell)
			continue;
		cells++;
		int x = static_cast<int>(box.x - d.left), y = static_cast<int>(box.y - d.top);
		EXPECT_TRUE(p.is(x, y + 9, 0, 0, 0)) << box.text;
		EXPECT_TRUE(p.is(x + 3, y + 3, 255, 255, 255)) << box.text;
	}
	EXPECT_EQ(cells, 300);

	EXPECT_FALSE(export_png(d, dir.file("no/such/dir.png"), error));
	EXPECT_EQ(error, "No such file or directory");
	EXPECT_FALSE(export_svg(d, dir.file("no/such/dir.svg"), error));
}

// The window's export items ask for a file (a .png or .svg is added when
// the name has none) and write the whole diagram; a failure is an alert.
TEST_F(Export, ExportItemsOfTheDiagramWindow)
{
	chain(2);
	diagv = globalv = 1;
	viewtd_cb(nullptr, nullptr);
	ASSERT_NE(window1, nullptr);
	script.answers = {dir.file("pic")};
	exportsvg_cb(window1, nullptr);
	EXPECT_EQ(script.asked.back(), "file:Export Diagram as SVG?");
	EXPECT_NE(dir.read("pic.svg").find(">m_dc2</text>"), std::string::npos);
	script.answers = {dir.file("pic.png")};
	exportpng_cb(window1, nullptr);
	EXPECT_EQ(read_png(dir.file("pic.png")).w, static_cast<int>(drawing_of(window1)->layout().width()));
	script.answers = {dir.file("none/x.png")};
	exportpng_cb(window1, nullptr);
	ASSERT_EQ(script.alerts.size(), 1u);
	EXPECT_EQ(script.alerts[0], "Cannot export the diagram to '" + dir.file("none/x.png")
	                                + "':\nNo such file or directory");
}

// quilbor --export FILE [--task K] [DIR]: the diagram of the run in DIR
// is written to FILE (relative to where the command was given), with no
// window and nothing on standard output; errors are said on standard
// error with status 1 (files) or 2 (command line).
TEST_F(Export, CommandLine)
{
	ASSERT_EQ(mkdir(dir.file("run").c_str(), 0755), 0);
	dir.write("run/dr", read_file(FIXTURES_DIR "/small/dr"));
	dir.write("run/outdc", read_file(FIXTURES_DIR "/small/outdc"));
	dir.write("run/dr2", "//dc draw\ntrans step nocells noinputs nooutputs\nt2_dc1 1 1 2 2\n");
	dir.write("run/outdc2", "//global control net output\ntrans place i/o d/c G/L ini\n"
	                        "t2_dc1 t2_o1 i c G\n");
	run_result r = dir.run({QUILBOR_BIN, "--export", "main.svg", "run"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, "");
	for (const char* cell : {"m_dc1", "m_dc2", "m_dc3", "m_ddc4", "m_dc5"})
		EXPECT_NE(dir.read("main.svg").find(std::string(">") + cell + "</text>"), std::string::npos) << cell;
	EXPECT_FALSE(dir.exists("run/zzz")) << "no trace file from a script";

	r = dir.run({QUILBOR_BIN, "--export", "task.png", "--task", "2", "run"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_EQ(r.out, "");
	EXPECT_GT(read_png(dir.file("task.png")).w, 0);

	r = dir.run({QUILBOR_BIN, "--export", "t3.svg", "--task", "3", "run"});
	EXPECT_EQ(r.status, 1);
	EXPECT_NE(r.err.find("./dr3"), std::string::npos) << r.err;
	EXPECT_FALSE(dir.exists("t3.svg"));

	const std::vector<std::vector<std::string>> wrong = {
		{"--export", "pic.jpg", "run"}, {"--export", "a.svg", "--task", "x", "run", "extra"}};
	for (const auto& args : wrong) {
		std::vector<std::string> argv = {QUILBOR_BIN};
		argv.insert(argv.end(), args.begin(), args.end());
		r = dir.run(argv);
		EXPECT_EQ(r.status, 2) << args.size();
		EXPECT_NE(r.err.find("usage: quilbor --export"), std::string::npos) << r.err;
		EXPECT_EQ(r.out, "");
	}
	// The current directory by default.
	dir.write("dr", read_file(FIXTURES_DIR "/small/dr"));
	dir.write("outdc", read_file(FIXTURES_DIR "/small/outdc"));
	r = dir.run({QUILBOR_BIN, "--export", "here.svg"});
	EXPECT_EQ(r.status, 0) << r.err;
	EXPECT_TRUE(dir.exists("here.svg"));
}
