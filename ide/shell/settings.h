// Settings kept between runs in FLTK's user preferences
// ($HOME/.fltk/quilbor/quilbor.prefs): the text size and the simulation
// time limit.
#pragma once

// Reads text_size and sim_limit (defaults 14 and 60 s when absent or out
// of range).
void load_settings();
// Writes them.
void save_settings();

// The ranges a setting is held within.
constexpr int MIN_TEXT_SIZE = 8;
constexpr int MAX_TEXT_SIZE = 40;
constexpr int MAX_SIM_LIMIT = 24 * 3600;
