// The dialogs and the program end the environment uses, behind one table of
// functions so that tests can answer them without a person (a modal dialog
// would otherwise wait for ever).  The defaults are FLTK's message and file
// chooser dialogs and exit().
#pragma once

struct ide_dialogs {
	// One-line input; returns the text, or null when cancelled.
	const char* (*input)(const char* label, const char* deflt);
	// Three-button question; returns 0, 1 or 2 for b0, b1, b2 (0 on Escape).
	int (*choice)(const char* question, const char* b0, const char* b1, const char* b2);
	void (*alert)(const char* text);
	void (*message)(const char* text);
	// File chooser; returns the chosen path, or null when cancelled.
	const char* (*file_chooser)(const char* title, const char* pattern, const char* start);
	// File chooser for a file to write, which may not exist yet; returns
	// the chosen path, or null when cancelled.
	const char* (*save_chooser)(const char* title, const char* pattern, const char* start);
	// Directory chooser; returns the chosen path, or null when cancelled.
	const char* (*dir_chooser)(const char* title, const char* start);
	// Ends the program with the given status.
	void (*end_program)(int status);
};

extern ide_dialogs dialogs;

// Puts the FLTK dialogs and exit() back into the table.
void default_dialogs();
