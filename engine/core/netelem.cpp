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
	e->texts = net_texts::tagged(tagt, tagp, cfun);
	return e;
}

void append_element_name(std::string& out, std::string_view name, std::string_view tag,
                         int own_taskno, int file_task)
{
	std::string_view text = name.substr(0, static_cast<size_t>(cnt_str(name, '\n')));
	std::string_view t = tag.substr(0, static_cast<size_t>(cnt_str(tag, '\n')));
	char t0 = t.empty() ? '\0' : t[0];
	if (t0)
		out.push_back(t0);
	if (!text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '*')) {
		if (file_task > 0)
			append_decimal(out, file_task);
		out.push_back('_');
		out.append(text[0] == '+' ? "add" : text[0] == '-' ? "sub" : "mul");
		out.append(text.substr(1));
		return;
	}
	if (file_task >= 1)
		append_decimal(out, file_task);
	else if (file_task == 0 && t0 == 't')
		append_decimal(out, own_taskno);
	// A stage tag's number, every digit of it.
	for (size_t i = 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; i++)
		out.push_back(t[i]);
	out.push_back('_');
	out.append(text);
}
