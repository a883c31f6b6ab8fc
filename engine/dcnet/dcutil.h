// Global control net: the list predicates of the net walk and the pieces
// every cell builder shares (name parts and the element store).
//
// Names of the global control net: a step number is N(x) (listcheck.h); the
// path part is "_" and the path digit, the fork part "_" and the fork digit,
// the level part "_" and the level minus one.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"
#include "common/tstring.h"
#include "engine/core/listcheck.h"

#include <map>
#include <string>
#include <string_view>

// While a dc_index_scope exists (create_dc_net holds one), the predicates
// below that walk a whole list keep their answers per list: a global
// control net's build changes no record's cnct, level or target.
class dc_index_scope {
public:
	dc_index_scope();
	~dc_index_scope();
	dc_index_scope(const dc_index_scope&) = delete;
	dc_index_scope& operator=(const dc_index_scope&) = delete;
};

// The answers of checktotalpathend kept by list; null when no scope is in
// force.
std::map<const assign*, int>* dc_kept_totalpathend();

// 1 when some record of the list with cnct r.cnct - 1 is not a comparison.
int searchinpnorm(const assign* list, const assign* r);
// The same for a cell at step c (cnct c - 1).
int searchinpnorm_at(const assign* list, int c);

// "_" + D(p) when p is not 0, else nothing (also for fork numbers).
std::string path_part(int p);
// "_" + D(level - 1).
std::string level_part(int level);

// dc{N}, the path part, and the fork part while the same branch goes on.
std::string cell_trans(int N, int p, int f);
// The fork part of a cell's input places while the same branch goes on.
std::string fork_in(int f);
// Prefix of a cell's done input by its input mode M: "ca" (true outcome),
// "cb" (false outcome, loop exit), else "d".
std::string_view dinput_prefix(int M);
// The comparison digit D(cmpcntr) of a done input; the number is also
// written to standard output ("CMPCNTR=2").
std::string cmp_digit();

// The same for a name put together in a name_buffer: each appends its part
// to s (set_cell_trans starts s with it) and gives s back.
name_buffer& set_cell_trans(name_buffer& s, int N, int p, int f);
name_buffer& add_fork_in(name_buffer& s, int f);
name_buffer& add_cmp_digit(name_buffer& s);
// The tag of pipeline stage k: "p" + D(k).
std::string stage_tag(int k);

// Appends one element to the global control list: trans, place, io, the
// control kind 'c', the current tags, the cell step and the building label
// (net_element on the global control net, then the step).
passigns* dc_element(std::string_view trans, std::string_view place,
                     char io, int step, std::string_view cfun);

// ---- fork branches and the join list, shared by the cell builders ----------

// 1 when r is in a fork branch and its branch ends at r's step: after the
// records of r's step in r's branch comes no record, or one of another
// branch or from after the join.
int checkforkend(const assign* r);

// Adds the place name with cell number n to the join list unless an entry
// already begins with it (terminator space); then reorderjn.
void checkaddjn_list(std::string_view name, int n);

// Takes the entry with the given name off the join list; false when there
// is none.
bool takejn_list(std::string_view name);

// Every entry whose number is above the head's number before the pass
// exchanges name and number with the head.
void reorderjn(addlist* head);
