// The engine's global state: settings from the command line, counters shared
// between passes, and the heads and tails of every record list.  Everything
// the passes share lives here; engine_reset() puts all of it back to its
// start value and gives every record back, so tests can run the engine many
// times in one process.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <string>

// ---- settings and counters -------------------------------------------------
extern int NOADD, NOSUB, NOMUL; // adders, subtractors, multipliers
extern int PIPEON;              // 2 when -P names functions to pipeline
extern int OPTON;               // 1 when -opt asks for the list schedule
extern int taskno;              // task whose nets are being built; 0 = main
extern int Ptask;               // 1 while task nets are being built
extern std::string tagt, tagp;  // tags of transitions and places
extern int countn;              // operands with a single constant bit select

// ---- design reader -------------------------------------------------------
extern int noinputs, nooutputs; // port counts of the task read or called last
extern int taskno_;             // task header counter

// ---- scheduler (kept between calls) --------------------------------------
extern int forkno, forkstart, forkprevcnct, forkmaxcnct, forkcnct;
extern int gpath, glcnct, cmprel;
extern assign* lp;              // the latest loop comparison record
extern int step_overflow;       // a step number went past STEP_LIMIT

// ---- net builders ------------------------------------------------------
extern int plccntr;             // constant places built so far
extern int cmpcntr;             // comparisons built so far
extern int noend;               // the list being built ends inside a loop
extern int pathend;             // set by checkpathend
extern int branchcont;          // the cell being built continues an if branch
                                // (global net walk -> Rodov cells)
extern int totalpathend;
extern int sameforknoprev;
extern int forkend;
extern int pipefirst, pipestart;

// ---- record lists ------------------------------------------------------
extern assign *a_start, *a_last;       // main module body
extern assign *at_start, *at_last;     // task body being read
extern assign *as_start, *as_last;     // parked main module list (exch_a)
extern assign *p_start, *p_last;       // pipelined part list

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
extern addlist *lhsp_start, *lhsp_last;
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
