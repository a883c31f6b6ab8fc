// HOOK: stands in for the net viewer's "View" callback while ide/viewer is
// not part of the build; ide/CMakeLists.txt drops this file as soon as the
// quilbor_viewer library exists.
#include "shell.h"

#include <FL/Fl_Text_Buffer.H>

void viewtd_cb(Fl_Widget*, void*)
{
	textbuf1->text("The net viewer is not part of this build.\n");
}
