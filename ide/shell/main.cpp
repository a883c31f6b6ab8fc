// quilbor: the desktop environment of the druv synthesis engine.
//   quilbor [FLTK window options]
//   quilbor --export FILE.png|FILE.svg [--task K] [DIR]
#include "mainwin.h"
#include "shell.h"
#include "ide/viewer/export.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
	std::vector<std::string> args(argv + 1, argv + argc);
	if (export_requested(args))
		return export_main(args);
	make_window();
	mainwin->show(argc, argv);
	return Fl::run();
}
