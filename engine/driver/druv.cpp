#include "druv.h"

#include "common/tstring.h"
#include "files.h"
#include "globals.h"
#include "options.h"

#include <cstdio>
#include <cstdlib>

// The passes run once, in this order; each completes before the next.
int druv_main(int argc, const char* const* argv)
{
	// 1. schd is created first, so it exists even when the dump is missing.
	std::FILE* schd = create_file("schd");

	// 2. The command line.
	option_result opts = parse_options(argc, argv);
	if (opts.status != 0) {
		std::fprintf(stderr, "%s\n", opts.message.c_str());
		return opts.status;
	}

	// 3. Conditional preprocessing over the dump: the module's if list.
	const char* dump = argc > 1 ? argv[1] : nullptr;
	std::FILE* in = dump ? std::fopen(dump, "r") : nullptr;
	if (!in) {
		std::fprintf(stderr, "cannot open file\n");
		return 1;
	}
	std::fclose(in);

	// 4. The dump is opened again for reading; outio is created.
	std::FILE* outio = create_file("outio");

	// 5.
	std::printf("\n\n");

	// 6. Read the whole design: module, tasks, functions, main body.

	// 7. "-*": write funcs and stop.

	// 8-9. Schedule every task, rewriting tasks as it goes.

	// 10-15. Schedule the main module, name its transitions, write dat1,
	//        build the task call list, close schd.

	// 16. Build the three nets of every task and park them.

	// 17-20. Build the three nets of the main module.

	// 21. Write the net files and outio.
	close_file(outio, "outio");
	close_file(schd, "schd");

	// 22. Write the drawing information.

	// 23.
	std::printf("countn=%i\n", countn);
	return 0;
}
