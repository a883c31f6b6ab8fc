#include "netelem.h"

#include "globals.h"

passigns* net_element(passigns** start, passigns** last, const std::string& trans,
                      const std::string& place, char io, char dc, std::string_view cfun)
{
	passign_store(start, last);
	passigns* e = *last;
	e->trans = trans;
	e->place = place;
	e->io = io;
	e->dc = dc;
	// The texts of the element before are kept: most elements come in
	// runs with the same tags and label, and a kept text is given by
	// pointer, without a look-up in the pool.
	static pooled_text last_tagt, last_tagp, last_cfun;
	if (last_tagt.str() != tagt)
		last_tagt = tagt;
	if (last_tagp.str() != tagp)
		last_tagp = tagp;
	if (last_cfun.str() != cfun)
		last_cfun = cfun;
	e->tagt = last_tagt;
	e->tagp = last_tagp;
	e->cfun = last_cfun;
	return e;
}
