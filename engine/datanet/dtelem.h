// Data net elements and the pieces their names are built from.
//
// Every data-net builder appends its arcs through dt_elem, which copies the
// current tags; the helpers below give the name pieces the recipes share:
// {T}, {R}, {lhs}m, the unit stem {fn}, the start place S, the slot letter
// L(s) and the constant places p{n}.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <string>

// The tag of a called task's elements.
extern const char* const TASKTAG;

// Appends an element to pa_start/pa_last with the current tags and returns
// it (net_element on the data net).
passigns* dt_elem(const char* cfun, const std::string& trans,
                  const std::string& place, char io, char dc);

// Sets the element's place from an operand: a constant (first character a
// digit) becomes the place "p" + N(plccntr) after its increment, with the
// operand's text in ini and the mark 'C'; any other operand is the place
// itself and gets othermark (0 for none).
void dt_operand(passigns* e, const std::string& operand, char othermark);

// Called task's elements: tag "t_" and the task's number.
void dt_tasktags(passigns* e, bool trans, bool place, int t);

bool dt_is_const(const std::string& operand);
bool begins_letter(const std::string& text);

// {T}: the operation's transition text.
std::string name_t(const assign* r);
// {R}: {T} without its writer number (all its trailing digits) or, when
// {T} ends in no digit, without its last character; ended by a newline.
std::string name_r(const assign* r);
// 1 when the last character of {T} is a digit (a target with several writers).
bool t_ends_digit(const assign* r);
// The target followed by the character c ({lhs}m, {lhs}a).
std::string lhs_with(const std::string& lhs, char c);
// The stem of unit names: the fn text up to its newline (app_ch drops it).
std::string fn_stem(const std::string& fn);
// The unit transition: the fn text with every newline removed.
std::string fn_unit(const std::string& fn);
// The fn column of an operand arc: the whole fn when it begins with a
// letter, else its first two characters.
std::string fn_column(const std::string& fn);
// L(s): the slot letter 96 + s.
char slot_letter(int s);
// "_" + D(x) when x is not 0, else nothing.
std::string part_d(int x);
// Start place S = "c" + N(cnct) + _D(path) + _D(fork).
std::string start_place(const assign* r);
