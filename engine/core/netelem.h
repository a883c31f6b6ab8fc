// The one maker of net elements, shared by the three net builders: each
// element is one arc between a transition and a place, appended to the net
// the builder names (pa_start/pa_last, lc_start/lc_last, dc_start/dc_last).
#pragma once

#include "common/netrecords.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

// Appends an element to the list with this head and tail: transition trans,
// place place, direction io ('i' for an input place), place kind dc ('d' a
// data place, 'c' a control place), the current tags (tagt, tagp) and the
// building-step label cfun.  Every other field keeps its start value.
passigns* net_element(passigns** start, passigns** last, std::string_view trans,
                      std::string_view place, char io, char dc, std::string_view cfun);

// Appends the name a transition or place of an element is written with in
// the net files of task file_task (0: the main module's).  tag and name end
// at a newline.  The tag's letter comes first; then, for a unit ("+2",
// "-1", "*3"), the file's task number, "_", "add", "sub" or "mul" and the
// unit number; for any other name the task number (the file's, or in the
// main module's files the element's own after a task tag "t..."), the
// digits of a stage tag ("p12"), "_" and the name.
void append_element_name(std::string& out, std::string_view name, std::string_view tag,
                         int own_taskno, int file_task);

// The same, written at p from texts already cut at their terminators (the
// net file writer's way, defined below so that it is inlined there); gives
// the end of what it wrote.  There must be element_name_room(text,
// tag_text) characters of room at p.
char* put_element_name(char* p, std::string_view text, std::string_view tag_text,
                       int own_taskno, int file_task);
size_t element_name_room(std::string_view text, std::string_view tag_text);

inline char* put_element_name(char* p, std::string_view text, std::string_view tag_text,
                              int own_taskno, int file_task)
{
	char t0 = tag_text.empty() ? '\0' : tag_text[0];
	if (t0)
		*p++ = t0;
	if (!text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '*')) {
		if (file_task > 0)
			p = std::to_chars(p, p + 11, file_task).ptr;
		*p++ = '_';
		std::string_view op = text[0] == '+' ? "add" : text[0] == '-' ? "sub" : "mul";
		p = std::copy(op.begin(), op.end(), p);
		return std::copy(text.begin() + 1, text.end(), p);
	}
	if (file_task >= 1)
		p = std::to_chars(p, p + 11, file_task).ptr;
	else if (file_task == 0 && t0 == 't')
		p = std::to_chars(p, p + 11, own_taskno).ptr;
	// A stage tag's number, every digit of it.
	for (size_t i = 1; i < tag_text.size() && tag_text[i] >= '0' && tag_text[i] <= '9'; i++)
		*p++ = tag_text[i];
	*p++ = '_';
	return std::copy(text.begin(), text.end(), p);
}

