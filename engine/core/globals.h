// The engine's global state: settings from the command line, counters shared
// between passes, and the heads and tails of every record list.  Everything
// the passes share lives here; engine_reset() puts all of it back to its
// start value and gives every record back, so tests can run the engine many
// times in one process.
//
// Beside each global: which pass writes it (w:) and which reads it (r:).
// The passes: options (the command line), reader (preprocessing, body,
// tasks, naming), schedule, lcnet, dcnet, datanet, output (net files,
// drawing information), driver (druv.cpp, taskfiles.cpp), pipe (the
// pipelined builds, engine/driver/pipe.cpp), core (the list searches of
// engine/core/listcheck.cpp, which the passes call).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <string>

// ---- settings and counters -------------------------------------------------
// Adders, subtractors, multipliers.  w: options (-add, -sub, -mul); reader:
// inside a fork every branch that needs a unit of its own raises the count,
// and the reader resets all three to 1 at every "#join", so a design with a
// fork is scheduled with the counts the last join left (1 each), whatever
// the options said.  r: schedule (unit binding).
extern int NOADD, NOSUB, NOMUL;
// 2 when -P names functions to pipeline.  w: options.  r: driver, schedule,
// datanet (the stage naming).
extern int PIPEON;
// 1 when -opt asks for the list schedule.  w: options.  r: schedule.
extern int OPTON;
// Task whose nets are being built or written; 0 = main.  w: driver (each
// task's build), output (each task's files).  r: output (name columns).
extern int taskno;
// 1 while the main module is scheduled and the task nets are built, 0
// while the main module's nets are built.  w: driver, output (around the
// global control net files).  r: dcnet (task-call inputs only in the main
// net), output (a task place's extra count in the main outdc).
extern int Ptask;
// Tags of transitions and places ("t_", "m_", "m").  w: driver (t_ for
// tasks, m_ for the main module), dcnet (m_ after a cell of the main
// module), pipe ("m" after the main module's control nets).  r: every net
// builder (copied into each element), dcnet (main module or task).  (The
// stage tags "p1" ... are given to data net elements, pipestage.h.)
extern std::string tagt, tagp;
// Operands with a single constant bit select.  w: reader.  r: driver
// (printed at the end).
extern int countn;

// ---- design reader -------------------------------------------------------
// Port counts of the task read or called last.  w, r: reader.
extern int noinputs, nooutputs;
// Task header counter.  w, r: reader.
extern int taskno_;

// ---- scheduler (kept between calls) --------------------------------------
// Fork bookkeeping.  w, r: schedule; forkno also dcnet (the fork of the
// group being built), forkmaxcnct also dcnet (the largest cell step,
// for the join cell).
extern int forkno, forkstart, forkprevcnct, forkmaxcnct, forkcnct;
// w, r: schedule.  cmprel and lp carry over from one list to the next
// (tasks, then the main module).
extern int gpath, glcnct, cmprel;
extern assign* lp;              // the latest loop comparison record
// A step number went past STEP_LIMIT.  w: schedule.  r: driver (refuses).
extern int step_overflow;

// ---- net builders ------------------------------------------------------
// Constant places built so far.  w, r: datanet (from 0 for every net).
extern int plccntr;
// Comparisons built so far.  w, r: dcnet (done-input numbers, from 0 for
// every net), datanet (ca/cb numbers, from 0 for every net).
extern int cmpcntr;
// The list being built ends inside a loop.  w: core's findnoend_cnct
// (called by dcnet and datanet).  r: datanet.
extern int noend;
// The step group being built ends its branch.  w: dcnet (branch_ends of
// the group), lcnet (0 at its start).  r: dcnet (cell outputs).
extern int pathend;
// The cell being built continues an if branch.  w: dcnet (the global net
// walk).  r: dcnet (the Rodov cells).
extern int branchcont;
// w, r: dcnet.
extern int totalpathend;
extern int sameforknoprev;
extern int forkend;

// ---- record lists ------------------------------------------------------
// a_start: w: reader; schedule (relinks); driver (swaps a task's list in
// with exch_a/restore_a).  r: every later pass.  at_start: w: reader, driver.
// The task lists tkla: w: reader, driver; r: schedule, dcnet (a called
// task's end).
// tklpa, tkldc, tkllc: w: driver; r: output.  The parked nets pat, dct,
// lct and the saved lists as, pas, dcs, lcs: w, r: driver (around a task's
// build), output (around a task's files), through the slot functions
// below.  pa/lc/dc: w: datanet, lcnet, dcnet; r: output.  dr: output.
// addl: reader (freed by the driver).  tsk, fun: w: reader; r: lcnet,
// datanet (which also marks tsk entries).  if, ift, arr, par: reader.  lhs:
// lcnet, datanet.  reg, mux1, mux2, fn: datanet.  jn: dcnet.  pn: w:
// options; r: pipe.  nm: w: driver; r: dcnet.  iostart: w: reader; r:
// datanet, output.
extern assign *a_start, *a_last;       // main module body
extern assign *at_start, *at_last;     // task body being read
extern assign *as_start, *as_last;     // parked main module list (exch_a)

extern tasklist *tkla_start, *tkla_last;   // task bodies
extern tasklist *tklpa_start, *tklpa_last; // task data nets
extern tasklist *tkldc_start, *tkldc_last; // task global control nets
extern tasklist *tkllc_start, *tkllc_last; // task local control nets

extern passigns *pa_start, *pa_last;   // data net
extern passigns *lc_start, *lc_last;   // local control net
extern passigns *dc_start, *dc_last;   // global control net
extern passigns *pat_start, *pat_last; // parked nets of one task
extern passigns *lct_start, *lct_last;
extern passigns *dct_start, *dct_last;
extern passigns *pas_start, *pas_last; // saved current nets (exch_...)
extern passigns *lcs_start, *lcs_last;
extern passigns *dcs_start, *dcs_last;

extern draw *dr_start, *dr_last;       // cells of the drawing information

extern addlist *addl_start, *addl_last; // instance counting
extern addlist *tsk_start, *tsk_last;   // tasks: inputs, outputs
extern addlist *fun_start, *fun_last;   // functions
extern addlist *if_start, *if_last;     // ifs of the module
extern addlist *ift_start, *ift_last;   // ifs of the task being read
extern addlist *arr_start, *arr_last;   // array names
extern addlist *lhs_start, *lhs_last;
extern addlist *reg_start, *reg_last;
extern addlist *jn_start, *jn_last;
extern addlist *mux1_start, *mux1_last;
extern addlist *mux2_start, *mux2_last;
extern addlist *fn_start, *fn_last;

extern namelist *pn_start, *pn_last;   // names after -P
extern namelist *nm_start, *nm_last;   // task calls of the main module

extern parlist *par_start, *par_last;  // extra operands of one assignment
extern dlist *iostart, *iolast;        // module line and port lines

// ---- list free functions and slot swaps -------------------------------
// Each swap works on one kind of list in three slots, each slot a head and
// tail pair: the current list (a, pa, dc, lc), its parked list (at, pat,
// dct, lct) and its saved list (as, pas, dcs, lcs).
//   assign_pat, assign_dct, assign_lct: the current net becomes the parked
//     one and the current slot is emptied;
//   exch_a, exch_pat, exch_dct, exch_lct: the current list is saved and the
//     parked one becomes current (the parked slot keeps it too);
//   restore_a, restore_pa, restore_dc, restore_lc: the saved list becomes
//     current again.
void freeaddlist();
void freereglist();
void freelhslist();
void freemux1list();
void freemux2list();

void assign_pat();
void assign_dct();
void assign_lct();
void exch_a();
void restore_a();
void exch_pat();
void restore_pa();
void exch_dct();
void restore_dc();
void exch_lct();
void restore_lc();

// Puts every global back to its start value and gives every record back.
void engine_reset();
