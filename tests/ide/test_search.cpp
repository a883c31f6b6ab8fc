// Search and replace in the editor: case-insensitive forward search from
// the insert position and the non-modal Replace dialog.
#include "support/ide_fixture.h"

#include <FL/Fl_Input.H>

class search : public ide_fixture {};

TEST_F(search, find_again_with_an_empty_string_asks_for_one)
{
	// The matches of "bc" in "abc abc" end at 3 and 7, and those ends are the insert positions
	// expected below. The empty first answer leaves no text to look for, so one call asks twice.
	textbuf->text("abc abc");
	script.answers = {std::string(""), std::string("bc")};
	find2_cb();
	EXPECT_EQ(script.asked, (std::vector<std::string>{"input:Search String:|", "input:Search String:|"}));
	EXPECT_EQ(searchstr, "bc");
	EXPECT_EQ(w->insert_position(), 3);
	find2_cb();
	EXPECT_EQ(w->insert_position(), 7);
	// The search does not wrap: from 7, the end of the text, nothing is left, so it alerts and the
	// insert position stays.
	find2_cb();
	EXPECT_EQ(script.alerts, (std::vector<std::string>{"No occurrences of 'bc' found!"}));
	EXPECT_EQ(w->insert_position(), 7);
}

TEST_F(search, find_ignores_case_and_selects_the_match)
{
	textbuf->text("  wire x;\n");
	script.answers = {std::string("Wire")};
	find_cb();
	int start = 0, end = 0;
	ASSERT_TRUE(textbuf->selection_position(&start, &end));
	EXPECT_EQ(start, 2);
	EXPECT_EQ(end, 6);
	EXPECT_EQ(w->insert_position(), 6);
	EXPECT_TRUE(script.alerts.empty());
	// The answer is offered again next time.
	script.answers = {std::nullopt};
	find_cb();
	EXPECT_EQ(script.asked.back(), "input:Search String:|Wire");
}

TEST_F(search, replace_all_of_a_by_aa_in_aaa_replaces_three)
{
	textbuf->text("aaa");
	// Starting at 2 shows that Replace All ignores the insert position. The inserted "aa" is not
	// searched again, so three matches give six letters.
	w->insert_position(2);
	replace_find->value("a");
	replace_with->value("aa");
	replace_cb();
	EXPECT_TRUE(replace_dlg->shown());
	replall_cb();
	EXPECT_EQ(source(), "aaaaaa");
	EXPECT_EQ(script.messages, (std::vector<std::string>{"Replaced 3 occurrences."}));
	EXPECT_FALSE(replace_dlg->shown());
}

TEST_F(search, replace_all_without_an_occurrence_alerts)
{
	textbuf->text("xyz");
	replace_find->value("Q");
	replace_with->value("r");
	replall_cb();
	EXPECT_EQ(script.alerts, (std::vector<std::string>{"No occurrences of 'Q' found!"}));
	EXPECT_TRUE(script.messages.empty());
	EXPECT_EQ(source(), "xyz");
}

TEST_F(search, replace_next_replaces_forward_and_selects_the_new_text)
{
	textbuf->text("Reg a; reg b;");
	// From 1 the "Reg" at 0 is already behind, so the match is "reg" at 7. The new text "wire"
	// then spans 7 to 11.
	w->insert_position(1);
	replace_find->value("REG");
	replace_with->value("wire");
	replace2_cb();
	EXPECT_EQ(source(), "Reg a; wire b;");
	int start = 0, end = 0;
	ASSERT_TRUE(textbuf->selection_position(&start, &end));
	EXPECT_EQ(start, 7);
	EXPECT_EQ(end, 11);
	EXPECT_EQ(w->insert_position(), 11);
}

TEST_F(search, replace_next_without_an_occurrence_alerts_and_leaves_the_dialog_hidden)
{
	textbuf->text("abc");
	replace_find->value("zz");
	replace_with->value("y");
	// Shown first, so that the hidden dialog at the end is the work of replace2_cb even though it
	// found nothing.
	replace_cb();
	replace2_cb();
	EXPECT_EQ(script.alerts, (std::vector<std::string>{"No occurrences of 'zz' found!"}));
	EXPECT_FALSE(replace_dlg->shown());
	EXPECT_EQ(source(), "abc");
}

TEST_F(search, an_empty_find_text_shows_the_dialog_and_changes_nothing)
{
	textbuf->text("abc");
	replace_find->value("");
	replace_with->value("y");
	// A function pointer carries no default arguments, hence the two explicit nulls. Hiding the
	// dialog on each round proves that the command itself opened it.
	for (auto command : {replace2_cb, replall_cb}) {
		replace_dlg->hide();
		command(nullptr, nullptr);
		EXPECT_TRUE(replace_dlg->shown());
		EXPECT_EQ(source(), "abc");
	}
	replcan_cb();
	EXPECT_FALSE(replace_dlg->shown());
}

TEST_F(search, replace_dialog_layout)
{
	EXPECT_STREQ(replace_dlg->label(), "Replace");
	EXPECT_EQ(replace_dlg->w(), 300);
	EXPECT_EQ(replace_dlg->h(), 105);
	EXPECT_FALSE(replace_dlg->modal());
	EXPECT_STREQ(replace_find->label(), "Find:");
	EXPECT_STREQ(replace_with->label(), "Replace:");
}
