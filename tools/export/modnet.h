// A module's net for export: the elements of one module's net files (the
// main module's outdn, outlc and outdc, or the k-th task's outdnK, outlcK
// and outdcK), joined by their printed names as netio joins them, with ids
// that XML and Graphviz accept.
//
// What it offers:
// - module_names(d): "main", then "task1", "task2" ... for the tasks of d.
// - select_module(d, name, m, error): fills m with the places, transitions
//   and arcs that the module's files name, in order of first mention, and
//   with their ids.  Fails (with the file and line in error) for an
//   unknown module name, and for a text that XML cannot carry (a name,
//   function or constant that is no UTF-8 text or holds a control
//   character).
// - xml_safe_ids(names, prefix): one id per name: the prefix, then the name
//   with every character other than a letter, a digit or '_' replaced by
//   '_'; when two names give the same id, the later ones get "-2", "-3" ...
//   added (the replacement never writes '-', so these never meet a name).
// - The kind of a place: data when every arc prints d, control when every
//   arc prints c, mixed otherwise (a fault druv-check reports; export shows
//   it as the files say).
// - cluster_label(d, tag): the caption of the cluster of a name tag:
//   "main module", "task 1 (bfly)", "pipeline stage 2", or the tag.
#pragma once

#include "tools/netio/netio.h"

#include <string>
#include <vector>

namespace modnet {

enum class place_kind { data, control, mixed };

struct module_net {
	std::string name;                  // "main", "task1" ...
	int module = 0;                    // 0 main, k the k-th task
	std::string title;                 // "gcd main module", "bfly (task 1 of butterfly)"
	std::vector<int> places;           // indices into design::places
	std::vector<int> transitions;      // indices into design::transitions
	std::vector<int> arcs;             // indices into design::arcs, in read order
	std::vector<std::string> place_ids;      // beside places
	std::vector<std::string> trans_ids;      // beside transitions
	std::vector<std::string> arc_ids;        // beside arcs
	std::vector<int> place_at;         // design place index -> position in places, or -1
	std::vector<int> trans_at;         // design transition index -> position in transitions, or -1
	std::vector<int> marking;          // tokens of each of places (initial marking)
};

std::vector<std::string> module_names(const netio::design& d);

bool select_module(const netio::design& d, const std::string& name, module_net& m, std::string& error);

std::vector<std::string> xml_safe_ids(const std::vector<std::string>& names, const std::string& prefix);

place_kind kind_of(const netio::place& p);
const char* kind_name(place_kind k);

// The first non-empty fn of the transition's arcs in the module, or "".
std::string fn_of(const netio::design& d, const module_net& m, int trans);

std::string cluster_label(const netio::design& d, const std::string& tag);

// Whether s is UTF-8 text without control characters (what XML 1.0 and
// Graphviz both take).
bool is_plain_text(const std::string& s);

} // namespace modnet
