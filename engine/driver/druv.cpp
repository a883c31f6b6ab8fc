#include "druv.h"

#include "options.h"
#include "pipe.h"
#include "taskfiles.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"
#include "engine/datanet/dtnetgen.h"
#include "engine/dcnet/dcnetgen.h"
#include "engine/lcnet/lcnetgen.h"
#include "engine/output/draw1.h"
#include "engine/output/output.h"
#include "engine/reader/reader.h"
#include "engine/schedule/schedreport.h"
#include "engine/schedule/schedule.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A design whose schedule passed the step limit is refused before its
// schedule is reported: schd keeps the tables written so far, the empty
// outio goes, and no net file is written.
int refuse_schedule(std::FILE* schd, std::FILE* outio)
{
	std::fprintf(stderr,
		     "druv: the schedule's step numbers pass %d; the design is refused\n",
		     STEP_LIMIT);
	close_file(outio, "outio");
	std::remove("outio");
	close_file(schd, "schd");
	return 2;
}

// Closes a file of a full run; a "-*" run has none open.
void close_if_open(std::FILE* f, const char* name)
{
	if (f)
		close_file(f, name);
}

} // namespace

// The passes run once, in this order; each completes before the next.
int druv_main(int argc, const char* const* argv)
{
	// A "-*" run only lists the functions: it writes funcs and leaves every
	// other file as the last full run left it (the environment asks for the
	// list without destroying that run's results).
	const bool list_only = funcs_only(argc, argv);

	// 1. schd is created first, so it exists even when the dump is missing.
	std::FILE* schd = list_only ? nullptr : create_file("schd");

	// 2. The command line.
	option_result opts = parse_options(argc, argv);
	if (opts.status != 0) {
		std::fprintf(stderr, "%s\n", opts.message.c_str());
		close_if_open(schd, "schd");
		return opts.status;
	}

	// 3. Conditional preprocessing over the dump: the module's if list.
	//    A file without a "#module" line (a simulation build, say) is no
	//    design dump: it is refused before any net file is written.
	int check = preprocessif(argc, argv);
	if (check == DUMP_CANNOT_OPEN) {
		std::fprintf(stderr, "cannot open file\n");
		close_if_open(schd, "schd");
		return 1;
	}
	if (check == DUMP_NOT_A_DUMP) {
		std::fprintf(stderr, "druv: %s is not a design dump (no line begins \"#module\")\n", argv[1]);
		close_if_open(schd, "schd");
		return 2;
	}

	// 4. The dump is opened again for reading; outio is created.
	std::FILE* in = std::fopen(argv[1], "r");
	if (!in) {
		std::fprintf(stderr, "cannot open file\n");
		close_if_open(schd, "schd");
		return 1;
	}
	std::FILE* outio = list_only ? nullptr : create_file("outio");

	// 5.
	std::printf("\n\n");

	// 6. Read the whole design: module, tasks, functions, main body.
	process_file(in);
	std::fclose(in);

	// 7. "-*": write funcs and stop.
	if (list_only) {
		write_funcs();
		return 0;
	}

	// 8. An old tasks file is removed (directly, not through a shell).
	remove_tasks();

	// 9. Schedule every task, rewriting tasks as it goes; each task's
	//    schedule goes to schd.  Reordering may move a list's last record,
	//    so its tail is looked up again.
	int k = 0;
	for (tasklist* t = tkla_start; t; t = t->next, k++) {
		write_tasks();
		assign* list = static_cast<assign*>(t->start);
		schedule(list, 1, k);
		if (step_overflow)
			return refuse_schedule(schd, outio);
		t->last = find_last(list);
		ftest_a(schd, list, "task");
	}
	if (tkla_last)
		test_a(static_cast<assign*>(tkla_last->start), "task");

	// 10. Schedule the main module.
	Ptask = 1;
	schedule(a_start, 0, 0);
	if (step_overflow)
		return refuse_schedule(schd, outio);
	a_last = find_last(a_start);

	// 11. Count the instances and name the main module's transitions.
	cnt_instances(a_start);
	create_trans_names(a_start);

	// 12. The schedule report.
	print_a(a_start);

	// 13. The task call list.
	tsknameliststore();

	// 14.
	freeaddlist();

	// 15. The main module's schedule; schd is complete.
	ftest_a(schd, a_start, "main");
	close_file(schd, "schd");

	// 16. Build the three nets of every task and park them.
	for (tasklist* t = tkla_start; t; t = t->next) {
		// 16.1
		taskno++;
		tagt = "t_\n";
		tagp = "t_\n";
		// 16.2 The task's list becomes the current one; the main module's
		//      is parked.
		at_start = static_cast<assign*>(t->start);
		at_last = static_cast<assign*>(t->last);
		exch_a();
		// 16.3 The task's local control net, global control net, data net.
		create_lc_net(a_start);
		create_dc_net(a_start);
		create_data_net(a_start, 0);
		// 16.4
		restore_a();
		assign_pat();
		assign_dct();
		assign_lct();
		// 16.5 The task's entry places: its first cell's inputs become "o"
		//      and "d".
		init_task(dct_start);
		// 16.6 Park the three nets in the task net lists; empty the slots.
		taskpa_store(&tklpa_start, &tklpa_last);
		tklpa_last->taskno = taskno;
		tklpa_last->start = pat_start;
		tklpa_last->last = pat_last;
		taskpa_store(&tkldc_start, &tkldc_last);
		tkldc_last->taskno = taskno;
		tkldc_last->start = dct_start;
		tkldc_last->last = dct_last;
		taskpa_store(&tkllc_start, &tkllc_last);
		tkllc_last->taskno = taskno;
		tkllc_last->start = lct_start;
		tkllc_last->last = lct_last;
		pat_start = pat_last = nullptr;
		dct_start = dct_last = nullptr;
		lct_start = lct_last = nullptr;
	}

	// 17. The main module's nets.
	Ptask = 0;
	tagt = "m_\n";
	tagp = "m_\n";

	// 18. The local control net (with -P the tags are "m" afterwards).
	if (PIPEON == 2)
		create_lc_netp(a_start);
	else
		create_lc_net(a_start);

	// 19. The global control net (with -P the tags are "m" afterwards).
	if (PIPEON == 2)
		create_dc_netp(a_start);
	else
		create_dc_net(a_start);
	test_a(a_start, "main");

	// 20. The data net; with -P the elements of the pipelined functions
	//     get their stages' tags.
	if (PIPEON == 2)
		create_data_netp(a_start, 1);
	else
		create_data_net(a_start, 1);

	// 21. Write the net files and outio.
	generate_files(outio);
	close_file(outio, "outio");

	// 22. Write the drawing information: every task's, then the main
	//     module's.
	gen_draw_task(tkldc_start);
	gen_draw_info(dc_start, 0);
	print_dr(dr_start, 0);

	// 23.
	std::printf("countn=%i\n", countn);
	return 0;
}
