/*
 * Holds the storage of the engine's shared counters and list heads, and moves whole lists between
 * slots by copying head and tail pointers, with no record copied. The three slot templates do the
 * moving, and the small named functions below bind them to one kind of list each. For a net the
 * usual path is park, exchange, restore: a finished net leaves the current slot, is later put back
 * there while the main net waits in the saved slot, and then the main net returns. The reset at
 * the end clears this state before the records are released.
 */
#include "globals.h"

int NOADD = 1, NOSUB = 1, NOMUL = 1;
int PIPEON = 0;
int OPTON = 0;
int taskno = 0;
int Ptask = 0;
std::string tagt, tagp;
int countn = 0;

int noinputs = 0, nooutputs = 0;
int taskno_ = 0;

int forkno = 0, forkstart = 0, forkprevcnct = 0, forkmaxcnct = 0, forkcnct = 0;
int step_overflow = 0;
int gpath = 0, glcnct = 1, cmprel = 0;
assign* lp = nullptr;

int plccntr = 0;
int cmpcntr = 0;
int noend = 0;
int pathend = 0;
int branchcont = 0;
int totalpathend = 0;
int sameforknoprev = 0;
int forkend = 0;

// With static storage and no initialiser, these pointers start out null, which every list here
// takes as empty.
assign *a_start, *a_last;
assign *at_start, *at_last;
assign *as_start, *as_last;

tasklist *tkla_start, *tkla_last;
tasklist *tklpa_start, *tklpa_last;
tasklist *tkldc_start, *tkldc_last;
tasklist *tkllc_start, *tkllc_last;

passigns *pa_start, *pa_last;
passigns *lc_start, *lc_last;
passigns *dc_start, *dc_last;
passigns *pat_start, *pat_last;
passigns *lct_start, *lct_last;
passigns *dct_start, *dct_last;
passigns *pas_start, *pas_last;
passigns *lcs_start, *lcs_last;
passigns *dcs_start, *dcs_last;

draw *dr_start, *dr_last;

addlist *addl_start, *addl_last;
addlist *tsk_start, *tsk_last;
addlist *fun_start, *fun_last;
addlist *if_start, *if_last;
addlist *ift_start, *ift_last;
addlist *arr_start, *arr_last;
addlist *lhs_start, *lhs_last;
addlist *reg_start, *reg_last;
addlist *jn_start, *jn_last;
addlist *mux1_start, *mux1_last;
addlist *mux2_start, *mux2_last;
addlist *fn_start, *fn_last;

namelist *pn_start, *pn_last;
namelist *nm_start, *nm_last;

parlist *par_start, *par_last;
dlist *iostart, *iolast;

// The records themselves belong to their pools (common/records), so freeing
// a list detaches it; the records go back with the next release_records().
void freeaddlist() { addl_start = addl_last = nullptr; }
void freereglist() { reg_start = reg_last = nullptr; }
// The index in listcheck.cpp compares this head with the one it indexed, so after this call its
// next sync drops the old positions and the first name added gets position 1 again.
void freelhslist() { lhs_start = lhs_last = nullptr; }
void freemux1list() { mux1_start = mux1_last = nullptr; }
void freemux2list() { mux2_start = mux2_last = nullptr; }

namespace {

// One list slot: the head and tail pointers of one list.
template <typename T>
struct list_slot {
	// Addresses of the global pointers, not their values: a slot passed by value, or held in a
	// const table, still changes the globals themselves.
	T** start;
	T** last;
};

// to takes from's list.
template <typename T>
void copy_slot(list_slot<T> to, list_slot<T> from)
{
	*to.start = *from.start;
	*to.last = *from.last;
}

// The slots of one kind of list: current, parked, saved.
template <typename T>
struct list_slots {
	list_slot<T> current, parked, saved;
};

template <typename T>
void park_current(const list_slots<T>& s)
{
	// The copy must come before the clearing, or the parked slot would receive null and the net
	// would be lost.
	copy_slot(s.parked, s.current);
	*s.current.start = *s.current.last = nullptr;
}

// There is one saved slot per kind, so a second call before restore_current overwrites the first
// saved list. With current A and parked B, the call leaves saved A and current B; restoring brings
// A back, and B stays parked.
template <typename T>
void save_current(const list_slots<T>& s)
{
	copy_slot(s.saved, s.current);
	copy_slot(s.current, s.parked);
}

template <typename T>
void restore_current(const list_slots<T>& s)
{
	copy_slot(s.current, s.saved);
}

// Each initialiser follows the member order current, parked, saved. The three pairs have the same
// type, so the compiler accepts a wrong order.
const list_slots<assign> a_slots{{&a_start, &a_last}, {&at_start, &at_last}, {&as_start, &as_last}};
const list_slots<passigns> pa_slots{{&pa_start, &pa_last}, {&pat_start, &pat_last}, {&pas_start, &pas_last}};
const list_slots<passigns> dc_slots{{&dc_start, &dc_last}, {&dct_start, &dct_last}, {&dcs_start, &dcs_last}};
const list_slots<passigns> lc_slots{{&lc_start, &lc_last}, {&lct_start, &lct_last}, {&lcs_start, &lcs_last}};

} // namespace

void assign_pat() { park_current(pa_slots); }
void assign_dct() { park_current(dc_slots); }
void assign_lct() { park_current(lc_slots); }

// While a_start differs from the list an index scope was begun on, the a_start searches in
// listcheck.cpp walk the list directly instead of using the index.
void exch_a() { save_current(a_slots); }
void restore_a() { restore_current(a_slots); }
void exch_pat() { save_current(pa_slots); }
void restore_pa() { restore_current(pa_slots); }
void exch_dct() { save_current(dc_slots); }
void restore_dc() { restore_current(dc_slots); }
void exch_lct() { save_current(lc_slots); }
void restore_lc() { restore_current(lc_slots); }

// Values here must match the initialisers above, including those that start at 1, so a new global
// needs a line in both places.
void engine_reset()
{
	NOADD = NOSUB = NOMUL = 1;
	PIPEON = 0;
	OPTON = 0;
	taskno = 0;
	Ptask = 0;
	tagt.clear();
	tagp.clear();
	countn = 0;
	noinputs = nooutputs = 0;
	taskno_ = 0;
	forkno = forkstart = forkprevcnct = forkmaxcnct = forkcnct = 0;
	step_overflow = 0;
	gpath = 0;
	glcnct = 1;
	cmprel = 0;
	lp = nullptr;
	plccntr = cmpcntr = noend = pathend = totalpathend = branchcont = 0;
	sameforknoprev = forkend = 0;

	a_start = a_last = at_start = at_last = nullptr;
	as_start = as_last = nullptr;
	tkla_start = tkla_last = tklpa_start = tklpa_last = nullptr;
	tkldc_start = tkldc_last = tkllc_start = tkllc_last = nullptr;
	pa_start = pa_last = lc_start = lc_last = dc_start = dc_last = nullptr;
	pat_start = pat_last = lct_start = lct_last = dct_start = dct_last = nullptr;
	pas_start = pas_last = lcs_start = lcs_last = dcs_start = dcs_last = nullptr;
	dr_start = dr_last = nullptr;
	addl_start = addl_last = tsk_start = tsk_last = nullptr;
	fun_start = fun_last = if_start = if_last = nullptr;
	ift_start = ift_last = arr_start = arr_last = nullptr;
	lhs_start = lhs_last = nullptr;
	reg_start = reg_last = jn_start = jn_last = nullptr;
	mux1_start = mux1_last = mux2_start = mux2_last = nullptr;
	fn_start = fn_last = nullptr;
	pn_start = pn_last = nm_start = nm_last = nullptr;
	par_start = par_last = nullptr;
	iostart = iolast = nullptr;

	// Released last, when no list head above, nor lp, still points at a record.
	release_records();
}
