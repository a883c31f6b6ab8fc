#include "druv.h"

#include "common/tstring.h"
#include "files.h"
#include "globals.h"
#include "options.h"

#include <cstdio>
#include <cstdlib>

int druv_main(int argc, const char* const* argv)
{
	std::FILE* schd = create_file("schd");

	option_result opts = parse_options(argc, argv);
	if (opts.status != 0) {
		std::fprintf(stderr, "%s\n", opts.message.c_str());
		return opts.status;
	}

	const char* dump = argc > 1 ? argv[1] : nullptr;
	std::FILE* in = dump ? std::fopen(dump, "r") : nullptr;
	if (!in) {
		std::fprintf(stderr, "cannot open file\n");
		return 1;
	}
	std::fclose(in);

	std::FILE* outio = create_file("outio");
	std::printf("\n\n");

	close_file(outio, "outio");
	close_file(schd, "schd");
	std::printf("countn=%i\n", countn);
	return 0;
}
