// A fixture for tests of the environment's callbacks: the windows are made
// once per test program, every test starts with empty texts and settings in
// a scratch working directory, and the dialogs are answered from a script
// instead of waiting for a person.
#pragma once

// GoogleTest before FLTK: the X11 headers under FLTK define None.
#include <gtest/gtest.h>

#include "ide/editor/editor.h"
#include "ide/shell/dialogs.h"
#include "ide/shell/mainwin.h"
#include "ide/shell/run.h"
#include "ide/shell/shell.h"
#include "tests/support/workdir.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Window.H>

#include <deque>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

// From FLTK (FL/x.H, whose X11 macros would clash with GoogleTest).
void fl_open_display();

// What the dialogs were asked, and the answers they give in turn.  An
// answer that was not scripted is a cancel (null, or 0 for a question).
struct dialog_script {
	std::vector<std::string> asked;     // "input:<label>", "choice:<q>", "file:<title>" ...
	std::vector<std::string> starts;    // where each file or directory chooser started
	std::vector<std::string> alerts;
	std::vector<std::string> messages;
	std::deque<std::optional<std::string>> answers; // input, file and dir answers
	std::deque<int> choices;
	int ended = -1;                     // status given to end_program
	std::string last_answer;
};

inline dialog_script script;

inline const char* next_answer()
{
	if (script.answers.empty())
		return nullptr;
	std::optional<std::string> a = script.answers.front();
	script.answers.pop_front();
	if (!a)
		return nullptr;
	script.last_answer = *a;
	return script.last_answer.c_str();
}

inline void script_dialogs()
{
	dialogs.input = [](const char* label, const char* deflt) -> const char* {
		script.asked.push_back(std::string("input:") + label + "|" + (deflt ? deflt : ""));
		return next_answer();
	};
	dialogs.choice = [](const char* q, const char*, const char*, const char*) {
		script.asked.push_back(std::string("choice:") + q);
		if (script.choices.empty())
			return 0;
		int c = script.choices.front();
		script.choices.pop_front();
		return c;
	};
	dialogs.alert = [](const char* text) { script.alerts.push_back(text); };
	dialogs.message = [](const char* text) { script.messages.push_back(text); };
	dialogs.file_chooser = [](const char* title, const char*, const char* start) -> const char* {
		script.asked.push_back(std::string("file:") + title);
		script.starts.push_back(start ? start : "");
		return next_answer();
	};
	dialogs.save_chooser = dialogs.file_chooser;
	dialogs.dir_chooser = [](const char* title, const char* start) -> const char* {
		script.asked.push_back(std::string("dir:") + title);
		script.starts.push_back(start ? start : "");
		return next_answer();
	};
	dialogs.end_program = [](int status) { script.ended = status; };
}

class ide_fixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!mainwin) {
			// The settings go to a scratch home, not the user's.
			static workdir home;
			setenv("HOME", home.path().c_str(), 1);
			fl_open_display();
			make_window();
		}
		script = dialog_script();
		script_dialogs();
		ASSERT_EQ(getcwd(oldcwd, sizeof oldcwd), oldcwd);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		loading = 0;
		textbuf->text("");
		textbuf1->text("");
		textbuf2->text("");
		filename.clear();
		pname.clear();
		changed = 0;
		searchstr.clear();
		NOADD = NOSUB = NOMUL = 0;
		pipeline = VIEWTST = 0;
		datav = localv = globalv = textv = diagv = 0;
		fun_start = fun_last = tsk_start = tsk_last = nullptr;
		for (int i = 0; i < 100; i++)
			pchoice[i] = tchoice[i] = nullptr;
		w->insert_position(0);
		box->label("Project");
		box->show();
		filelist->clear();
	}

	void TearDown() override
	{
		if (tool_running()) {
			stop_tool();
			wait_for_tool();
		}
		ASSERT_EQ(chdir(oldcwd), 0);
		for (Fl_Window* win = Fl::first_window(); win; win = Fl::first_window())
			win->hide();
		Fl::check();
	}

	// Presses a tool button (or an item that runs a tool) and runs the
	// event loop until the tool has ended, as a person waits for it.
	static void press(void (*cb)(Fl_Widget*, void*))
	{
		cb(nullptr, nullptr);
		wait_for_tool();
	}

	// Makes ./druv in the working directory run the engine that was built.
	void use_engine() const
	{
		ASSERT_EQ(symlink(DRUV_BIN, dir.file("druv").c_str()), 0);
	}

	// Makes ./druv-iverilog in the working directory run the compiler
	// command that was built.
	void use_compiler() const
	{
		ASSERT_EQ(symlink(DRUV_IVERILOG, dir.file("druv-iverilog").c_str()), 0);
	}

	// Makes ./druv a shell script that stands in for the engine.
	void fake_engine(const std::string& body) const
	{
		dir.write("druv", "#!/bin/sh\n" + body);
		ASSERT_EQ(chmod(dir.file("druv").c_str(), 0755), 0);
	}

	std::string pane() const
	{
		char* t = textbuf1->text();
		std::string s = t;
		free(t);
		return s;
	}

	std::string source() const
	{
		char* t = textbuf->text();
		std::string s = t;
		free(t);
		return s;
	}

	workdir dir;
	char oldcwd[4096] = {};
};
