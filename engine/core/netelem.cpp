/*
 * Appends arc records to a builder's net list, and writes element names straight into a string's
 * storage, which is first grown to an upper bound and then cut back.
 */
#include "netelem.h"

#include "globals.h"

#include "common/tstring.h"

passigns* net_element(passigns** start, passigns** last, std::string_view trans,
                      std::string_view place, char io, char dc, std::string_view cfun)
{
	passign_store(start, last);
	passigns* e = *last;
	e->trans = trans;
	e->place = place;
	e->io = io;
	e->dc = dc;
	// The tags come from globals, so a builder must set them before the call.
	e->texts = net_texts::tagged(tagt, tagp, cfun);
	return e;
}

size_t element_name_room(std::string_view text, std::string_view tag_text)
{
	// Tag letter, a task number with its sign, the stage digits, "_", and
	// a unit's two more letters.
	return 1 + 11 + tag_text.size() + 1 + 2 + text.size();
}

void append_element_name(std::string& out, std::string_view name, std::string_view tag,
                         int own_taskno, int file_task)
{
	std::string_view text = text_view(name, '\n');
	std::string_view t = text_view(tag, '\n');
	size_t at = out.size();
	// Growing may move the storage, so name and tag must not point into out.
	out.resize(at + element_name_room(text, t));
	char* end = put_element_name(out.data() + at, text, t, own_taskno, file_task);
	// Unit "+2" with tag "t" in task 3 reserves 18 characters; "t3_add2" keeps 7.
	out.resize(static_cast<size_t>(end - out.data()));
}
