#include "check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace check {

using netio::arc;
using netio::design;
using netio::file_kind;

namespace {

// Kinds with their fixed leading words, in output order.
const std::vector<std::pair<std::string, std::string>> KINDS = {
    {"mixed-place", "mixed place "},   {"self-loop", "self loop "},     {"duplicate-arc", "duplicate arc "},
    {"no-inputs", "no inputs "},       {"no-outputs", "no outputs "},   {"dead-place", "dead place "},
    {"sink-place", "sink place "},     {"same-step", "same step "},     {"no-cell", "no cell"},
    {"two-tokens", "two tokens "},     {"early-cell", "early cell "},   {"deadlock", "deadlock "},
    {"no-pass-end", "no pass end "},   {"tokens-left", "tokens left "}, {"state-limit", "state limit "},
};

// A name behind its tag, read as a step name: a prefix of letters, the
// step number, then path/fork parts (_digits) and slot letters in any
// order.  "c2_1a" gives prefix c, step 2, parts "_1".
struct step_name {
	bool ok = false;
	std::string prefix;
	int step = 0;
	std::string parts;
};

step_name parse_step_name(const std::string& base)
{
	step_name s;
	size_t i = 0;
	while (i < base.size() && std::islower(static_cast<unsigned char>(base[i])))
		i++;
	if (i == 0 || i == base.size() || !std::isdigit(static_cast<unsigned char>(base[i])))
		return s;
	s.prefix = base.substr(0, i);
	size_t j = i;
	while (j < base.size() && std::isdigit(static_cast<unsigned char>(base[j])))
		j++;
	if (j - i > 6)
		return s;
	s.step = std::stoi(base.substr(i, j - i));
	while (j < base.size()) {
		if (base[j] == '_' && j + 1 < base.size() && std::isdigit(static_cast<unsigned char>(base[j + 1]))) {
			size_t k = j + 1;
			while (k < base.size() && std::isdigit(static_cast<unsigned char>(base[k])))
				k++;
			s.parts += base.substr(j, k - j);
			j = k;
		} else if (std::islower(static_cast<unsigned char>(base[j])) &&
		           (j + 1 == base.size() || base[j + 1] == '_')) {
			j++; // a slot letter
		} else {
			return s;
		}
	}
	s.ok = true;
	return s;
}

// Path and fork parts of two names are compatible when one is empty or
// one begins with the other: then both can be on the path taken.
bool parts_compatible(const std::string& a, const std::string& b)
{
	if (a.empty() || b.empty())
		return true;
	return a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0;
}

bool in_kind(const netio::transition& t, file_kind k)
{
	return std::find(t.kinds.begin(), t.kinds.end(), k) != t.kinds.end();
}

std::string join_names(const design& d, const std::vector<int>& ts)
{
	std::string s;
	for (size_t i = 0; i < ts.size(); i++) {
		if (i)
			s += ", ";
		s += d.transitions[ts[i]].name;
	}
	return s;
}

std::string where(const design& d, const arc& a)
{
	return d.files[a.file].name + " line " + std::to_string(a.line);
}

struct checker {
	const design& d;
	const options& opt;
	std::vector<std::vector<std::string>> out; // one list per kind

	// Per transition: the step of the work it belongs to (0: unknown),
	// its path/fork parts and module; whether it is a Rodov cell.
	std::vector<int> step;
	std::vector<std::string> parts;
	// A shared unit whose uses at its step stand on different paths: the
	// parts of those uses (its own parts stay empty).
	std::map<int, std::vector<std::string>> use_parts;
	std::vector<int> module;
	std::vector<bool> is_cell;
	std::vector<bool> is_register;

	checker(const design& dd, const options& o) : d(dd), opt(o), out(KINDS.size()) {}

	void add(const std::string& kind, const std::string& text)
	{
		for (size_t i = 0; i < KINDS.size(); i++)
			if (KINDS[i].first == kind)
				out[i].push_back(text);
	}

	// ---- registers and steps ----

	// A register: a data place x written by a transition named x + "a",
	// optionally followed by digits (its operation or merge transition).
	void find_registers()
	{
		is_register.assign(d.places.size(), false);
		for (size_t p = 0; p < d.places.size(); p++) {
			const netio::place& pl = d.places[p];
			if (pl.data_arcs == 0)
				continue;
			std::string base = netio::base_of(pl.name);
			for (int t : pl.writers) {
				std::string tb = netio::base_of(d.transitions[t].name);
				if (tb.size() > base.size() && tb.compare(0, base.size(), base) == 0 && tb[base.size()] == 'a' &&
				    std::all_of(tb.begin() + base.size() + 1, tb.end(),
				                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
					is_register[p] = true;
			}
		}
	}

	bool is_merge(int t) const
	{
		const netio::transition& tr = d.transitions[t];
		auto p = d.place_index.find(tr.name);
		if (p == d.place_index.end() || d.places[p->second].data_arcs == 0)
			return false;
		const netio::place& pl = d.places[p->second];
		if (std::find(pl.readers.begin(), pl.readers.end(), t) == pl.readers.end())
			return false;
		std::string b = netio::base_of(tr.name);
		for (int w : pl.writers) {
			std::string wb = netio::base_of(d.transitions[w].name);
			if (wb.size() > b.size() && wb.compare(0, b.size(), b) == 0 &&
			    std::all_of(wb.begin() + static_cast<long>(b.size()), wb.end(),
			                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
				return true;
		}
		return false;
	}

	// Work w can be on the path of cell c: their parts are compatible, or,
	// for a unit shared by uses on different paths (branches of an if, or
	// of a fork, that do not wait for each other), one of its uses' parts
	// is.
	bool on_path_of(int w, int c) const
	{
		auto u = use_parts.find(w);
		if (u == use_parts.end())
			return parts_compatible(parts[w], parts[c]);
		return std::any_of(u->second.begin(), u->second.end(),
		                   [&](const std::string& p) { return parts_compatible(p, parts[c]); });
	}

	// The parts of the done place (d<step>...) that transition t writes;
	// false when it writes none.
	bool done_parts(int t, std::string& parts_out) const
	{
		for (int ai : d.transitions[t].arcs) {
			const arc& a = d.arcs[ai];
			if (a.input || a.dc != 'c')
				continue;
			step_name s = parse_step_name(netio::base_of(d.places[a.place].name));
			if (s.ok && s.prefix == "d") {
				parts_out = s.parts;
				return true;
			}
		}
		return false;
	}

	void find_steps()
	{
		size_t n = d.transitions.size();
		step.assign(n, 0);
		parts.assign(n, "");
		module.assign(n, 0);
		is_cell.assign(n, false);
		for (size_t t = 0; t < n; t++) {
			const netio::transition& tr = d.transitions[t];
			module[t] = tr.modules.empty() ? 0 : tr.modules[0];
			std::string base = netio::base_of(tr.name);
			if (in_kind(tr, file_kind::global)) {
				step_name s = parse_step_name(base);
				if (s.ok && s.prefix == "dc") {
					is_cell[t] = true;
					step[t] = s.step;
					parts[t] = s.parts;
				}
				continue;
			}
			// The slot or start place it reads.
			for (int ai : tr.arcs) {
				const arc& a = d.arcs[ai];
				if (!a.input || a.dc != 'c')
					continue;
				step_name s = parse_step_name(netio::base_of(d.places[a.place].name));
				if (s.ok && s.prefix == "c") {
					step[t] = s.step;
					parts[t] = s.parts;
					break;
				}
			}
			if (tr.cncr > 0)
				step[t] = tr.cncr;
			if (step[t] == 0 && in_kind(tr, file_kind::local)) {
				step_name s = parse_step_name(base);
				if (s.ok && (s.prefix == "c" || s.prefix == "v" || s.prefix == "d")) {
					step[t] = s.step;
					parts[t] = s.parts;
				}
			}
			if (step[t] == 0) {
				for (int ai : tr.arcs) {
					const arc& a = d.arcs[ai];
					if (a.input || a.dc != 'c')
						continue;
					step_name s = parse_step_name(netio::base_of(d.places[a.place].name));
					if (s.ok && s.prefix == "d") {
						step[t] = s.step;
						parts[t] = s.parts;
						break;
					}
				}
			}
		}
		// A shared unit reads no start place (its uses' input transitions
		// fill its operand-ready places) and takes its step from its first
		// use: it belongs to that use's branch or path when every writer of
		// its control inputs at that step does (a unit used in one branch
		// of a fork and again after the join is no work of the other
		// branches).
		for (size_t t = 0; t < n; t++) {
			if (is_cell[t] || step[t] <= 0 || !parts[t].empty() || d.transitions[t].cncr <= 0)
				continue;
			std::string p;
			bool found = false, one = true;
			std::vector<std::string> uses;
			for (int ai : d.transitions[t].arcs) {
				const arc& a = d.arcs[ai];
				if (!a.input || a.dc != 'c')
					continue;
				for (int w : d.places[a.place].writers)
					if (step[w] == step[t] && !is_cell[w] && module[w] == module[t]) {
						if (!found)
							p = parts[w];
						else if (parts[w] != p)
							one = false;
						found = true;
						uses.push_back(parts[w]);
					}
			}
			if (found && one)
				parts[t] = p;
			else if (found && std::none_of(uses.begin(), uses.end(),
			                               [](const std::string& u) { return u.empty(); }))
				use_parts[static_cast<int>(t)] = uses;
		}
		// A merge transition x (it reads the place x that its writers
		// x<digits> fill) serves the steps of all its writers: it has none.
		for (size_t t = 0; t < n; t++)
			if (is_merge(static_cast<int>(t)))
				step[t] = -1;
		// An operation's own transition reads the done place of its unit:
		// it takes the unit's step.
		for (int round = 0; round < 3; round++)
			for (size_t t = 0; t < n; t++) {
				if (step[t] != 0 || is_cell[t] || in_kind(d.transitions[t], file_kind::global))
					continue;
				for (int ai : d.transitions[t].arcs) {
					const arc& a = d.arcs[ai];
					if (!a.input || a.dc != 'c')
						continue;
					for (int w : d.places[a.place].writers)
						if (step[w] > 0 && !is_cell[w] && module[w] == module[t]) {
							step[t] = step[w];
							parts[t] = parts[w];
							// (A unit shared across paths: the use is on
							// the path of the done place it writes.)
							if (use_parts.count(w) && !done_parts(static_cast<int>(t), parts[t]))
								use_parts[static_cast<int>(t)] = use_parts[w];
						}
					if (step[t] != 0)
						break;
				}
			}
	}

	// ---- structure ----

	void structure()
	{
		for (size_t p = 0; p < d.places.size(); p++) {
			const netio::place& pl = d.places[p];
			if (pl.data_arcs > 0 && pl.control_arcs > 0) {
				const arc* da = nullptr;
				const arc* ca = nullptr;
				for (int ai : pl.arcs) {
					const arc& a = d.arcs[ai];
					if (a.dc == 'd' && !da)
						da = &a;
					if (a.dc == 'c' && !ca)
						ca = &a;
				}
				add("mixed-place", "mixed place " + pl.name + ": data at " + d.transitions[da->trans].name + " (" +
				                       where(d, *da) + "), control at " + d.transitions[ca->trans].name + " (" +
				                       where(d, *ca) + ")");
			}
		}
		for (size_t t = 0; t < d.transitions.size(); t++) {
			const netio::transition& tr = d.transitions[t];
			bool has_in = false, has_out = false;
			std::map<std::pair<int, bool>, const arc*> seen;
			std::set<std::pair<int, bool>> reported;
			for (int ai : tr.arcs) {
				const arc& a = d.arcs[ai];
				(a.input ? has_in : has_out) = true;
				auto key = std::make_pair(a.place, a.input);
				auto it = seen.find(key);
				// An operation reads a data place once per operand (x - x,
				// a == a): a data place is read, not consumed.
				bool operand_twice = a.input && d.places[a.place].control_arcs == 0;
				if (it == seen.end()) {
					seen[key] = &a;
				} else if (!operand_twice && reported.insert(key).second) {
					add("duplicate-arc", "duplicate arc " + tr.name + (a.input ? " <- " : " -> ") +
					                         d.places[a.place].name + ": " + where(d, *it->second) + " and " +
					                         where(d, a));
				}
			}
			std::set<int> self;
			for (int ai : tr.arcs) {
				const arc& a = d.arcs[ai];
				if (a.input && a.dc == 'c' && seen.count({a.place, false}) && self.insert(a.place).second)
					add("self-loop", "self loop " + tr.name + ": reads and writes control place " +
					                     d.places[a.place].name);
			}
			if (!has_in)
				add("no-inputs", "no inputs " + tr.name + ": reads no place");
			if (!has_out)
				add("no-outputs", "no outputs " + tr.name + ": writes no place");
		}
		std::vector<int> init = netio::initial_marking(d);
		for (size_t p = 0; p < d.places.size(); p++) {
			const netio::place& pl = d.places[p];
			bool initial = std::find(init.begin(), init.end(), static_cast<int>(p)) != init.end();
			if (!pl.readers.empty() && pl.writers.empty() && !initial && !pl.constant &&
			    !netio::is_input_port(d, pl.name))
				add("dead-place", "dead place " + pl.name + ": read by " + join_names(d, pl.readers) +
				                      ", written by nothing");
			if (!pl.writers.empty() && pl.readers.empty() && !is_final(static_cast<int>(p)))
				add("sink-place", "sink place " + pl.name + ": written by " + join_names(d, pl.writers) +
				                      ", read by nothing");
		}
		if (d.first_cell < 0)
			add("no-cell", "no cell: outdc holds no element, so there is no initial marking");
	}

	// The design's final places: the registers of the main module (and of
	// its pipeline stages), whose last values are the result, and the
	// output ports.
	bool is_final(int p) const
	{
		const std::string& name = d.places[p].name;
		if (netio::is_output_port(d, name))
			return true;
		std::string tag = netio::tag_of(name);
		bool main_tag = tag == "m_" || (tag.size() >= 3 && tag[0] == 'p');
		return main_tag && is_register[p];
	}

	// Registers written by t: its data outputs that are registers, and
	// through a merge transition (named like the place it reads) the
	// register that the merge writes.
	std::vector<int> written_registers(int t) const
	{
		std::vector<int> r;
		for (int ai : d.transitions[t].arcs) {
			const arc& a = d.arcs[ai];
			if (a.input || a.dc != 'd')
				continue;
			if (is_register[a.place])
				r.push_back(a.place);
			// A writer x<digits> of a register with several writers puts
			// its value into the merge input place x, which the merge
			// transition x reads.
			std::string pb = netio::base_of(d.places[a.place].name);
			std::string tb = netio::base_of(d.transitions[t].name);
			bool writer_of_merge = tb.size() > pb.size() && tb.compare(0, pb.size(), pb) == 0 &&
			                       std::all_of(tb.begin() + static_cast<long>(pb.size()), tb.end(),
			                                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
			auto m = d.trans_index.find(d.places[a.place].name);
			if (writer_of_merge && m != d.trans_index.end() && m->second != t)
				for (int bi : d.transitions[m->second].arcs) {
					const arc& b = d.arcs[bi];
					if (!b.input && b.dc == 'd' && is_register[b.place])
						r.push_back(b.place);
				}
		}
		return r;
	}

	// The transitions that feed t through data places that are no
	// registers: its unit, the unit's multiplexers, a called task.  With t
	// they make one operation.  A called task's values reach the caller
	// through the task's own registers (its formal outputs): a transition of
	// the main module that reads a place of a task takes the whole task,
	// and through its formal inputs the unit that starts it, into its
	// operation.
	std::set<int> feeders(int t) const
	{
		std::set<int> seen;
		std::vector<int> todo{t};
		bool caller = module[t] == 0;
		while (!todo.empty()) {
			int x = todo.back();
			todo.pop_back();
			for (int ai : d.transitions[x].arcs) {
				const arc& a = d.arcs[ai];
				bool task_place = caller && netio::tag_of(d.places[a.place].name).compare(0, 1, "t") == 0;
				if (!a.input || a.dc != 'd' || (is_register[a.place] && !task_place))
					continue;
				for (int w : d.places[a.place].writers)
					if (w != t && seen.insert(w).second)
						todo.push_back(w);
			}
		}
		return seen;
	}

	void same_step()
	{
		std::set<std::string> lines;
		for (size_t a = 0; a < d.transitions.size(); a++) {
			if (step[a] <= 0 || is_cell[a])
				continue;
			std::vector<int> regs = written_registers(static_cast<int>(a));
			if (regs.empty())
				continue;
			std::set<int> own = feeders(static_cast<int>(a));
			for (int r : regs)
				for (int b : d.places[r].readers) {
					if (b == static_cast<int>(a) || step[b] != step[a] || is_cell[b] || module[b] != module[a] ||
					    !parts_compatible(parts[a], parts[b]) || own.count(b))
						continue;
					lines.insert("same step " + std::to_string(step[a]) + ": " + d.transitions[b].name +
					             " reads " + d.places[r].name + ", which " + d.transitions[a].name + " writes");
				}
		}
		for (const std::string& l : lines)
			add("same-step", l);
	}

	// ---- behaviour ----

	struct game_trans {
		int t;
		std::vector<int> in;                       // control places (indices into ctrl)
		std::vector<int> out;                      // plain outputs (repeats kept)
		std::vector<std::pair<int, int>> choices;  // ca/cb pairs: one of the two
	};

	void behaviour()
	{
		std::vector<int> init = netio::initial_marking(d);
		if (init.empty())
			return;
		// Control places.
		std::vector<int> ctrl_of(d.places.size(), -1);
		std::vector<int> ctrl;
		for (size_t p = 0; p < d.places.size(); p++)
			if (d.places[p].control_arcs > 0) {
				ctrl_of[p] = static_cast<int>(ctrl.size());
				ctrl.push_back(static_cast<int>(p));
			}
		size_t words = (ctrl.size() + 63) / 64;
		if (words == 0)
			words = 1;
		// Game transitions: those that read a control place.
		std::vector<game_trans> game;
		for (size_t t = 0; t < d.transitions.size(); t++) {
			game_trans g;
			g.t = static_cast<int>(t);
			std::vector<int> outs;
			for (int ai : d.transitions[t].arcs) {
				const arc& a = d.arcs[ai];
				if (a.dc != 'c')
					continue;
				int c = ctrl_of[a.place];
				if (a.input) {
					if (std::find(g.in.begin(), g.in.end(), c) == g.in.end())
						g.in.push_back(c);
				} else {
					outs.push_back(c);
				}
			}
			if (g.in.empty())
				continue;
			// Comparison outcomes: ca<x> and cb<x> written by one transition.
			std::vector<bool> used(outs.size(), false);
			for (size_t i = 0; i < outs.size(); i++) {
				const std::string& n = d.places[ctrl[outs[i]]].name;
				std::string base = netio::base_of(n);
				if (used[i] || base.size() < 3 || base.compare(0, 2, "ca") != 0)
					continue;
				std::string other = netio::tag_of(n) + "cb" + base.substr(2);
				for (size_t j = 0; j < outs.size(); j++)
					if (!used[j] && j != i && d.places[ctrl[outs[j]]].name == other) {
						used[i] = used[j] = true;
						if (g.choices.size() < 6)
							g.choices.push_back({outs[i], outs[j]});
						break;
					}
			}
			for (size_t i = 0; i < outs.size(); i++)
				if (!used[i])
					g.out.push_back(outs[i]);
			game.push_back(g);
		}
		// Pending places of each cell: the control inputs of the work of the
		// step before it, on a compatible path, that no cell reads.
		std::vector<bool> read_by_cell(d.places.size(), false);
		for (size_t t = 0; t < d.transitions.size(); t++)
			if (in_kind(d.transitions[t], file_kind::global))
				for (int ai : d.transitions[t].arcs)
					if (d.arcs[ai].input)
						read_by_cell[d.arcs[ai].place] = true;
		std::map<int, std::vector<std::pair<int, int>>> pending; // cell -> (ctrl place, work transition)
		for (const game_trans& g : game) {
			int c = g.t;
			if (!is_cell[c] || step[c] < 2)
				continue;
			std::vector<std::pair<int, int>>& pv = pending[c];
			for (size_t w = 0; w < d.transitions.size(); w++) {
				if (is_cell[w] || step[w] != step[c] - 1 || module[w] != module[c] ||
				    in_kind(d.transitions[w], file_kind::global) || !on_path_of(static_cast<int>(w), c))
					continue;
				for (int ai : d.transitions[w].arcs) {
					const arc& a = d.arcs[ai];
					if (a.input && a.dc == 'c' && !read_by_cell[a.place]) {
						std::pair<int, int> e{ctrl_of[a.place], static_cast<int>(w)};
						if (std::find_if(pv.begin(), pv.end(), [&](auto& x) { return x.first == e.first; }) ==
						    pv.end())
							pv.push_back(e);
					}
				}
			}
		}

		using marking = std::vector<uint64_t>;
		auto has = [](const marking& m, int c) { return (m[c >> 6] >> (c & 63)) & 1; };
		auto put = [](marking& m, int c) { m[c >> 6] |= uint64_t(1) << (c & 63); };
		auto take = [](marking& m, int c) { m[c >> 6] &= ~(uint64_t(1) << (c & 63)); };
		struct hash {
			size_t operator()(const marking& m) const
			{
				uint64_t h = 1469598103934665603ull;
				for (uint64_t w : m) {
					h ^= w;
					h *= 1099511628211ull;
				}
				return static_cast<size_t>(h ^ (h >> 29));
			}
		};
		// The transitions by their first control input: only those whose
		// first input holds a token can be enabled, and a marking holds few.
		std::vector<std::vector<int>> by_first_input(ctrl.size());
		for (size_t gi = 0; gi < game.size(); gi++)
			if (!game[gi].in.empty())
				by_first_input[game[gi].in[0]].push_back(static_cast<int>(gi));
		std::vector<int> candidates;
		marking m0(words, 0);
		std::vector<int> init_ctrl;
		for (int p : init)
			if (ctrl_of[p] >= 0) {
				put(m0, ctrl_of[p]);
				init_ctrl.push_back(ctrl_of[p]);
			}
		std::vector<marking> states{m0};
		std::unordered_map<marking, int, hash> index{{m0, 0}};
		std::vector<std::vector<int>> succ(1);
		// Good markings: the initial one (the pass end), pass ends with
		// tokens left, deadlocks, markings cut at a second token and those
		// left unexplored at the state limit.
		std::vector<char> good(1, 1);
		std::set<int> unsafe_places;
		std::set<std::pair<int, int>> early_seen;
		std::set<int> left_places;
		int deadlocks = 0, first_deadlock = -1;
		bool limit = false;
		auto names_of = [&](const marking& m) {
			std::string s;
			for (size_t c = 0; c < ctrl.size(); c++)
				if (has(m, static_cast<int>(c)))
					s += (s.empty() ? "" : " ") + d.places[ctrl[c]].name;
			return s.empty() ? std::string("(none)") : s;
		};
		for (size_t si = 0; si < states.size(); si++) {
			marking m = states[si];
			bool pass_end = std::all_of(init_ctrl.begin(), init_ctrl.end(), [&](int c) { return has(m, c); });
			if (pass_end && si > 0) {
				good[si] = 1;
				for (size_t c = 0; c < ctrl.size(); c++)
					if (has(m, static_cast<int>(c)) &&
					    std::find(init_ctrl.begin(), init_ctrl.end(), static_cast<int>(c)) == init_ctrl.end() &&
					    left_places.insert(static_cast<int>(c)).second)
						add("tokens-left", "tokens left at pass end: " + d.places[ctrl[c]].name + " still holds a token");
				continue;
			}
			if (limit) {
				good[si] = 1;
				continue;
			}
			bool enabled_any = false;
			// The candidates in the order of game, as a walk over all of it
			// would meet them.
			candidates.clear();
			for (size_t w = 0; w < m.size(); w++)
				for (uint64_t bits = m[w]; bits; bits &= bits - 1) {
					size_t c = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
					candidates.insert(candidates.end(), by_first_input[c].begin(), by_first_input[c].end());
				}
			std::sort(candidates.begin(), candidates.end());
			for (int gi : candidates) {
				const game_trans& g = game[static_cast<size_t>(gi)];
				if (!std::all_of(g.in.begin(), g.in.end(), [&](int c) { return has(m, c); }))
					continue;
				enabled_any = true;
				auto pv = pending.find(g.t);
				if (pv != pending.end())
					for (auto [c, w] : pv->second)
						if (has(m, c) && early_seen.insert({g.t, c}).second)
							add("early-cell", "early cell " + d.transitions[g.t].name + ": fires while " +
							                      d.places[ctrl[c]].name + " of step " +
							                      std::to_string(step[g.t] - 1) + " (" + d.transitions[w].name +
							                      ") holds a token");
				marking base = m;
				for (int c : g.in)
					take(base, c);
				size_t variants = size_t(1) << g.choices.size();
				for (size_t v = 0; v < variants; v++) {
					marking n = base;
					int bad = -1;
					auto give = [&](int c) {
						if (has(n, c))
							bad = c;
						put(n, c);
					};
					for (int c : g.out)
						give(c);
					for (size_t k = 0; k < g.choices.size(); k++)
						give((v >> k) & 1 ? g.choices[k].second : g.choices[k].first);
					if (bad >= 0) {
						good[si] = 1;
						if (unsafe_places.insert(bad).second)
							add("two-tokens", "two tokens in " + d.places[ctrl[bad]].name + " when " +
							                      d.transitions[g.t].name + " fires at " + names_of(m));
						continue;
					}
					auto it = index.find(n);
					int ni;
					if (it == index.end()) {
						if (static_cast<long>(states.size()) >= opt.max_states) {
							if (!limit)
								add("state-limit", "state limit " + std::to_string(opt.max_states) +
								                       " reached: the exploration is not complete");
							limit = true;
							good[si] = 1;
							continue;
						}
						ni = static_cast<int>(states.size());
						states.push_back(n);
						index.emplace(n, ni);
						succ.emplace_back();
						good.push_back(0);
					} else {
						ni = it->second;
					}
					succ[si].push_back(ni);
				}
			}
			if (!enabled_any) {
				good[si] = 1;
				if (deadlocks++ == 0)
					first_deadlock = static_cast<int>(si);
			}
		}
		if (deadlocks > 0)
			add("deadlock", "deadlock at " + names_of(states[first_deadlock]) + ": nothing can fire (" +
			                    std::to_string(deadlocks) + (deadlocks == 1 ? " dead marking)" : " dead markings)"));
		// Markings from which no pass end (nor a reported fault) can be
		// reached: the run circles for ever.
		std::vector<std::vector<int>> pred(states.size());
		for (size_t s = 0; s < states.size(); s++)
			for (int n : succ[s])
				pred[n].push_back(static_cast<int>(s));
		std::vector<char> reach(states.size(), 0);
		std::deque<int> q;
		for (size_t s = 0; s < states.size(); s++)
			if (good[s]) {
				reach[s] = 1;
				q.push_back(static_cast<int>(s));
			}
		while (!q.empty()) {
			int s = q.front();
			q.pop_front();
			for (int p : pred[s])
				if (!reach[p]) {
					reach[p] = 1;
					q.push_back(p);
				}
		}
		int trapped = 0, first_trapped = -1;
		for (size_t s = 0; s < states.size(); s++)
			if (!reach[s] && trapped++ == 0)
				first_trapped = static_cast<int>(s);
		if (trapped > 0)
			add("no-pass-end", "no pass end from " + names_of(states[first_trapped]) + ": every run from there circles (" +
			                       std::to_string(trapped) + (trapped == 1 ? " marking)" : " markings)"));
	}

	std::vector<std::string> run()
	{
		find_registers();
		find_steps();
		structure();
		same_step();
		// Sorted within each structure rule; the behaviour rules keep the
		// order of the exploration.
		for (size_t i = 0; i < KINDS.size(); i++)
			if (KINDS[i].first == "two-tokens")
				break;
			else
				std::sort(out[i].begin(), out[i].end());
		behaviour();
		std::vector<std::string> all;
		for (const auto& v : out)
			all.insert(all.end(), v.begin(), v.end());
		return all;
	}
};

} // namespace

std::vector<std::string> check_design(const design& d, const options& o)
{
	checker c(d, o);
	return c.run();
}

std::string finding_kind(const std::string& line)
{
	for (const auto& [kind, lead] : KINDS)
		if (line.compare(0, lead.size(), lead) == 0)
			return kind;
	return "";
}

const std::vector<std::string>& finding_kinds()
{
	static const std::vector<std::string> k = [] {
		std::vector<std::string> v;
		for (const auto& p : KINDS)
			v.push_back(p.first);
		return v;
	}();
	return k;
}

} // namespace check
