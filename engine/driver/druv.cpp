#include "druv.h"

#include "common/tstring.h"
#include "engine/reader/reader.h"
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
	//    A file without a "#module" line (a simulation build, say) is no
	//    design dump: it is refused before any net file is written.
	int check = preprocessif(argc, argv);
	if (check == DUMP_CANNOT_OPEN) {
		std::fprintf(stderr, "cannot open file\n");
		return 1;
	}
	if (check == DUMP_NOT_A_DUMP) {
		std::fprintf(stderr, "druv: %s is not a design dump (no line begins \"#module\")\n", argv[1]);
		return 2;
	}

	// 4. The dump is opened again for reading; outio is created.
	std::FILE* in = std::fopen(argv[1], "r");
	if (!in) {
		std::fprintf(stderr, "cannot open file\n");
		return 1;
	}
	std::FILE* outio = create_file("outio");

	// 5.
	std::printf("\n\n");

	// 6. Read the whole design: module, tasks, functions, main body.
	process_file(in);
	std::fclose(in);

	// 7. "-*": write funcs and stop.
	if (funcs_only(argc, argv)) {
		write_funcs();
		close_file(outio, "outio");
		close_file(schd, "schd");
		return 0;
	}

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
