/*
 * Delegates to the ordinary net generators, changing the shared tags only after a control net is
 * built, so that net uses the tags current on entry.
 */
#include "pipe.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "engine/datanet/dtnetgen.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/lcnet/lcnetgen.h"

namespace {

void set_tags_m()
{
	tagt = "m\n";
	tagp = "m\n";
}

} // namespace

void create_lc_netp(assign* list)
{
	create_lc_net(list);
	set_tags_m();
}

void create_dc_netp(assign* list)
{
	create_dc_net(list);
	set_tags_m();
}

void create_data_netp(assign* list, int main)
{
	(void)main;
	create_data_net(list, 1);
}
