// quilbor: the desktop environment of the druv synthesis engine.
#include "mainwin.h"
#include "shell.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

int main(int argc, char** argv)
{
	make_window();
	mainwin->show(argc, argv);
	return Fl::run();
}
