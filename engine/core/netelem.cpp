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
	e->tagt = tagt;
	e->tagp = tagp;
	e->cfun = cfun;
	return e;
}
