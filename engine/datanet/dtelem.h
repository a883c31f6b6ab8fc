// Data net elements and the pieces their names are built from.
//
// Every data-net builder appends its arcs through dt_elem, which copies the
// current tags; the helpers below give the name pieces the recipes share:
// {T}, {R}, {lhs}m, the unit stem {fn}, the start place S, the slot letter
// L(s) and the constant places p{n}.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"
#include "common/tstring.h"

#include <cstring>
#include <string>
#include <string_view>

// The tag of a called task's elements.
extern const char* const TASKTAG;

// Appends an element to pa_start/pa_last with the current tags and returns
// it (net_element on the data net).  cfun is a label that stays as it is
// (the builders pass literals).
passigns* dt_elem(const char* cfun, std::string_view trans, std::string_view place, char io,
                  char dc);

// While a dt_elem_scope exists (create_data_net holds one for the whole
// build of a net), dt_elem keeps the texts that net_element gives each
// label's elements and copies them into the next element of that label,
// known by the label's address: the tags (tagt, tagp) and the element
// texts' pool must then stay as they are.  Without one it calls
// net_element each time.
class dt_elem_scope {
public:
	dt_elem_scope();
	~dt_elem_scope();
	dt_elem_scope(const dt_elem_scope&) = delete;
	dt_elem_scope& operator=(const dt_elem_scope&) = delete;
};

// Sets the element's place from an operand: a constant (first character a
// digit) becomes the place "p" + N(plccntr) after its increment, with the
// operand's text in ini and the mark 'C'; any other operand is the place
// itself and gets othermark (0 for none).
void dt_operand(passigns* e, std::string_view operand, char othermark);

// Called task's elements: tag "t_" and the task's number.
void dt_tasktags(passigns* e, bool trans, bool place, int t);

inline bool dt_is_const(std::string_view operand)
{
	return !operand.empty() && operand[0] >= '0' && operand[0] <= '9';
}

inline bool begins_letter(std::string_view text)
{
	if (text.empty())
		return false;
	char c = text[0];
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// {T}: the operation's transition text (a view into r->trans).
inline std::string_view name_t(const assign* r)
{
	return text_view(r->trans, '\n');
}
// 1 when the text's last character is a digit.
inline bool ends_digit(std::string_view t)
{
	return !t.empty() && t.back() >= '0' && t.back() <= '9';
}
// {R}: {T} without its writer number (all its trailing digits) or, when
// {T} ends in no digit, without its last character; ended by a newline.
std::string name_r(const assign* r);
// The same from {T}, appended to b.
name_buffer& add_name_r(name_buffer& b, std::string_view t);
// 1 when the last character of {T} is a digit (a target with several writers).
inline bool t_ends_digit(const assign* r)
{
	return ends_digit(name_t(r));
}
// The target followed by the character c ({lhs}m, {lhs}a).
std::string lhs_with(std::string_view lhs, char c);
// The stem of unit names: the fn text up to its newline (app_ch drops it).
inline std::string_view fn_stem(const std::string& fn)
{
	return text_view(fn, '\n');
}
// The unit transition: the fn text with every newline removed.
std::string fn_unit(const std::string& fn);
// The fn column of an operand arc: the whole fn when it begins with a
// letter, else its first two characters.
std::string_view fn_column(const std::string& fn);
// L(s): the slot letter 96 + s.
inline char slot_letter(int s)
{
	return static_cast<char>(96 + s);
}
// x in decimal appended to s: N(x) and D(x) are both that.
void append_num(std::string& s, int x);
// "_" + D(x) when x is not 0, else nothing.
std::string part_d(int x);
// The same appended to s.
void append_part_d(std::string& s, int x);
// Start place S = "c" + N(cnct) + _D(path) + _D(fork).
std::string start_place(const assign* r);
// S appended to b.
name_buffer& add_start(name_buffer& b, const assign* r);
// S followed by the slot letter L(s).
std::string start_slot(const assign* r, int s);
