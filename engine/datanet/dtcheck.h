// List checks shared by the data-net builders.  Unless a list is passed,
// they walk a_start, the whole list of the module or task being built, or
// one of the scratch lists (register, mux1/mux2, unit use list).  A text
// that "begins with" another is the prefix test cmp_str with the terminator
// named; texts that are "equal" are compared as whole stored strings.
#pragma once

#include "common/records.h"
#include "engine/core/listcheck.h"

#include <string>
#include <string_view>

// While a dt_index_scope exists (create_data_net holds one for the whole
// build of a net), the searches below that walk a_start look their answers
// up in indexes made once from a_start and answer exactly what the walk
// would: the same prefix tests, the same first entries.  a_start, the port
// lines and the fields they read must then stay as they are (the register
// list and the port lines may grow).  Without one they walk.
class dt_index_scope {
public:
	dt_index_scope();
	~dt_index_scope();
	dt_index_scope(const dt_index_scope&) = delete;
	dt_index_scope& operator=(const dt_index_scope&) = delete;
};

// checkfu_assignlist(fn, u): with an index in force, asked of it once per
// fn text (cut at a space) and unit.
int unit_users(const std::string& fn, int u);

// 2 when a record of a_start has a fn beginning with fn's text (cut at its
// newline) on a unit other than u, else 1.
int checkfna_list(std::string_view fn, int u);

// The first unit use entry whose name (cut at its newline) fn begins with and
// whose unit is u: its use counter raised by one; 0 when there is none.
int checkfnlist(const std::string& fn, int u);

// Distinct first and second operands of the records of the list that use fn
// (cut at a space) on unit u, into the mux1 and mux2 lists.  An operand is
// left out when the text (cut at its newline) of an entry already in the
// list begins it.  With an index in force, and both lists empty, each list
// gets its first two entries only: all the builders ask is whether a list
// has two.  Those entries are then the same records for every use of fn
// and u (the builders only read the lists, then free them); a list that
// was appended to is given anew.
void assign_mux_lists(const std::string& fn, const assign* list, int u);

// 1 when the list has two or more entries.
int muxlistlength(const addlist* list);

// 1 when the register list has an entry whose text (cut at its newline) the
// name begins with.
int checkreglist(std::string_view name);

// 1 when some port line holds the whole name, newline included, after its
// last ']'.
int checkio(std::string_view name, const dlist* lines);
