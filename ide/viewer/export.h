// Exporting a diagram: the whole diagram at 100 %, whatever its size, as a
// PNG picture (drawn off screen in strips by the toolkit, written with
// libpng) or as an SVG file (text written here, labels escaped); and the
// command line "quilbor --export FILE.png|FILE.svg [--task K] [DIR]".
#pragma once

#include <string>
#include <vector>

#include "diagram.h"

// False with the reason in error when the file cannot be written.  A PNG
// needs the X display (as every drawing of the toolkit does).
bool export_png(const diagram& d, const std::string& path, std::string& error);
bool export_svg(const diagram& d, const std::string& path, std::string& error);

// The SVG text of a diagram.
std::string diagram_svg(const diagram& d);

// True when args (the program's arguments after its name) ask for an
// export: the first is "--export".
bool export_requested(const std::vector<std::string>& args);

// Runs the command-line export: reads dr and outdc (or the task's dr K and
// outdc K) in DIR (default the current directory) and writes FILE, whose
// name ends in .png or .svg, relative to the current directory.  Shows no
// window and prints nothing on standard output; a failure is said on
// standard error.  Returns the exit status: 0 done, 1 a file could not be
// read or written, 2 a wrong command line.
int export_main(const std::vector<std::string>& args);
