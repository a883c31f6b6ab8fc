/*
 * Loads and stores the text size and simulation limit through FLTK's preferences, checking each
 * value's range on load.
 */
#include "settings.h"

#include "shell.h"
#include "toolflow.h"

#include <FL/Fl_Preferences.H>

namespace {

// An out-of-range value becomes the default, not the nearest bound: a stored text size of 50 gives
// 14, not 40.
int held(int v, int lo, int hi, int deflt)
{
	return v < lo || v > hi ? deflt : v;
}

} // namespace

void load_settings()
{
	Fl_Preferences prefs(Fl_Preferences::USER, "quilbor", "quilbor");
	int size = 14, limit = 60;
	prefs.get("text_size", size, 14);
	prefs.get("sim_limit", limit, 60);
	text_size = held(size, MIN_TEXT_SIZE, MAX_TEXT_SIZE, 14);
	sim_limit = held(limit, 1, MAX_SIM_LIMIT, 60);
}

void save_settings()
{
	Fl_Preferences prefs(Fl_Preferences::USER, "quilbor", "quilbor");
	prefs.set("text_size", text_size);
	prefs.set("sim_limit", sim_limit);
	prefs.flush();
}
