/*
 * Plays a design's net as a token game and turns the end state into lines to print. A run first
 * maps each place to a variable and width, sorts each transition's arcs by role, then gives places
 * their starting values; only then are the initial tokens laid, since the arrays they go into are
 * sized by the step before. The main loop picks one enabled transition at a time and fires it,
 * which moves tokens, computes a value and writes it through a single cutting routine. Token
 * counts, place values and the latest value per variable are shared by all these steps, and
 * function bodies read module variables from the last of them.
 */
#include "sim.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace sim {

using netio::arc;
using netio::design;

namespace {

// While known is false, v carries no meaning and is not to be read; arithmetic on such a value
// gives another unknown one.
struct value {
	bool known = false;
	uint64_t v = 0;
};

uint64_t mask(int width)
{
	// Width 64 needs its own case because shifting a 64-bit number by 64 is undefined in C++. For
	// width 8 the result is 256 - 1 = 255.
	return width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
}

value cut(value x, int width)
{
	if (x.known)
		x.v &= mask(width);
	return x;
}

bool is_comparison(const std::string& fn)
{
	return fn == "==" || fn == "!=" || fn == "<" || fn == ">" || fn == "<=" || fn == ">=";
}

bool is_operator(const std::string& fn)
{
	return fn == "+" || fn == "-" || fn == "*";
}

// + - * over the operands in order; one operand of - is negated.
value combine(const std::string& fn, const std::vector<value>& in)
{
	value r;
	if (in.empty())
		return r;
	// One unknown operand makes the whole result unknown, even for a product with 0.
	for (const value& x : in)
		if (!x.known)
			return r;
	r.known = true;
	if (in.size() == 1) {
		r.v = fn == "-" ? uint64_t(0) - in[0].v : in[0].v;
		return r;
	}
	// Arithmetic wraps modulo 2^64 and the caller cuts the result later, which leaves the right
	// low bits for narrower widths: 3 - 5 gives 2^64 - 2, and cut to 8 bits that is 254.
	r.v = in[0].v;
	for (size_t i = 1; i < in.size(); i++)
		r.v = fn == "+" ? r.v + in[i].v : fn == "-" ? r.v - in[i].v : r.v * in[i].v;
	return r;
}

bool compare(const std::string& fn, value a, value b)
{
	// Any comparison with an unknown operand is false, != included, so == and != can both be false
	// for the same pair. Known values compare as unsigned numbers.
	if (!a.known || !b.known)
		return false;
	if (fn == "==")
		return a.v == b.v;
	if (fn == "!=")
		return a.v != b.v;
	if (fn == "<")
		return a.v < b.v;
	if (fn == ">")
		return a.v > b.v;
	if (fn == "<=")
		return a.v <= b.v;
	// Reached for >= only, as long as callers pass names that is_comparison accepts.
	return a.v >= b.v;
}

bool parse_number(const std::string& s, uint64_t& v)
{
	if (s.empty() || s.size() > 20)
		return false;
	v = 0;
	for (char c : s) {
		if (!std::isdigit(static_cast<unsigned char>(c)))
			return false;
		// When v * 10 plus the digit passes 2^64 the sum wraps to something smaller, and dividing
		// by 10 no longer gives v back. This catches 20-digit numbers that are too large, which
		// the length test lets through.
		uint64_t n = v * 10 + static_cast<uint64_t>(c - '0');
		if (n / 10 != v && v != 0)
			return false;
		v = n;
	}
	return true;
}

// splitmix64: the same picks for the same seed everywhere.
struct rng {
	uint64_t s;
	uint64_t next()
	{
		uint64_t z = (s += 0x9e3779b97f4a7c15ull);
		z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
		z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
		return z ^ (z >> 31);
	}
};

// Decides what fire does with the data inputs; move is the default for a transition whose fn is
// nothing the simulator can compute.
enum class kind { move, op, compare, function };

struct trans_info {
	kind k = kind::move;
	std::string fn;
	std::vector<int> ctrl_in;        // unique
	std::vector<int> ctrl_out;       // every arc (a repeated arc puts two tokens)
	std::vector<int> data_in;        // arc order, repeats kept
	std::vector<int> data_out;       // unique
	std::vector<bool> out_true;      // per ctrl_out: a ca place (comparisons)
	std::vector<bool> out_false;     // per ctrl_out: a cb place
};

// State of one run. The net, dump, options and error string are held by reference, so they must
// outlive the machine.
struct machine {
	const design& d;
	const dump_info& dump;
	const options& opt;
	std::string& error;

	std::vector<trans_info> ti;
	std::vector<int> tokens;           // per place
	std::vector<value> values;         // per place
	std::vector<int> width;            // per place: declared width, 64 for the rest
	std::vector<std::string> var_of;   // per place: the main module's variable it stands for
	std::map<std::string, long> last_write; // variable -> firing that last wrote one of its places
	// Kept apart from the place values because several places can stand for one variable, such as
	// m_x and p2_x: whichever was written last decides what is printed and what function bodies
	// read.
	std::map<std::string, value> var_value; // variable -> last value written
	long firings = 0;

	machine(const design& net, const dump_info& di, const options& o, std::string& e)
	    : d(net), dump(di), opt(o), error(e)
	{
	}

	// The variable a data place stands for and its width: m_x and p<k>_x
	// for the module's x, t<k>_x for x of the k-th task.
	void name_places()
	{
		// 64 means no cut at all, and an empty var_of means that writes to the place touch no
		// module variable.
		width.assign(d.places.size(), 64);
		var_of.assign(d.places.size(), "");
		for (size_t p = 0; p < d.places.size(); p++) {
			const std::string& name = d.places[p].name;
			std::string tag = netio::tag_of(name);
			std::string base = netio::base_of(name);
			if (tag == "m_" || (tag.size() >= 3 && tag[0] == 'p')) {
				auto w = dump.widths.find(base);
				if (w != dump.widths.end()) {
					width[p] = w->second;
					var_of[p] = base;
				}
			} else if (tag.size() >= 3 && tag[0] == 't') {
				// Tasks are numbered from 1 in tags but stored from 0, so t1_p looks up the first
				// task's name + ".p". Only the width is set: a task variable's place starts
				// unknown and is not reported by name.
				size_t k = netio::tag_number(tag);
				if (k >= 1 && k <= d.tasks.size()) {
					auto w = dump.task_widths.find(d.tasks[k - 1] + "." + base);
					if (w != dump.task_widths.end())
						width[p] = w->second;
				}
			}
		}
	}

	bool is_input(const std::string& var) const
	{
		for (const port& p : dump.ports)
			if (p.name == var && p.dir == "input")
				return true;
		return false;
	}

	bool start_values()
	{
		// Checked before any value is set, so a misspelt name ends the run instead of being
		// silently ignored.
		for (const auto& [name, v] : opt.set)
			if (!dump.widths.count(name)) {
				error = "--set " + name + ": no input port or register of module " + dump.module + " is called so";
				return false;
			}
		values.assign(d.places.size(), value{});
		tokens.assign(d.places.size(), 0);
		for (size_t p = 0; p < d.places.size(); p++) {
			const netio::place& pl = d.places[p];
			if (pl.constant) {
				uint64_t v;
				if (!parse_number(pl.ini, v)) {
					error = "constant " + pl.name + ": '" + pl.ini + "' is no decimal number";
					return false;
				}
				values[p] = {true, v};
			} else if (!var_of[p].empty()) {
				// Places of module variables start known, with 0 when not set. The start value is
				// cut like a written one: 300 for an 8-bit variable becomes 44.
				auto s = opt.set.find(var_of[p]);
				values[p] = cut({true, s == opt.set.end() ? 0 : s->second}, width[p]);
			}
		}
		// Variables get an entry even when no place stands for them; the final printing looks
		// names up with at(), which would throw on a missing one.
		for (const std::string& r : dump.registers) {
			auto s = opt.set.find(r);
			var_value[r] = cut({true, s == opt.set.end() ? 0 : s->second}, dump.widths.at(r));
		}
		for (const port& p : dump.ports) {
			auto s = opt.set.find(p.name);
			var_value[p.name] = cut({true, s == opt.set.end() ? 0 : s->second}, p.width);
		}
		return true;
	}

	void classify()
	{
		ti.assign(d.transitions.size(), trans_info{});
		for (size_t t = 0; t < d.transitions.size(); t++) {
			trans_info& x = ti[t];
			for (int ai : d.transitions[t].arcs) {
				const arc& a = d.arcs[ai];
				// The first arc with a non-empty fn names the operation for the whole transition.
				if (x.fn.empty() && !a.fn.empty())
					x.fn = a.fn;
				if (a.dc == 'c') {
					if (a.input) {
						// A repeated input arc from the same place counts once, so firing takes
						// one token from it and enabled needs to see just one.
						if (std::find(x.ctrl_in.begin(), x.ctrl_in.end(), a.place) == x.ctrl_in.end())
							x.ctrl_in.push_back(a.place);
					} else {
						// The flags stay in step with ctrl_out by index. A name needs something
						// after the prefix: ca1 is a true place, a bare ca is an ordinary one.
						std::string b = netio::base_of(d.places[a.place].name);
						x.ctrl_out.push_back(a.place);
						x.out_true.push_back(b.size() > 2 && b.compare(0, 2, "ca") == 0);
						x.out_false.push_back(b.size() > 2 && b.compare(0, 2, "cb") == 0);
					}
				} else if (a.input) {
					// Repeats must stay, since x * x has two arcs from the same place and needs
					// both as operands.
					x.data_in.push_back(a.place);
				} else if (std::find(x.data_out.begin(), x.data_out.end(), a.place) == x.data_out.end()) {
					x.data_out.push_back(a.place);
				}
			}
			// A fn found in none of the three groups, or no fn at all, leaves the transition a
			// move.
			if (is_comparison(x.fn))
				x.k = kind::compare;
			else if (is_operator(x.fn))
				x.k = kind::op;
			else if (dump.functions.count(x.fn))
				x.k = kind::function;
		}
	}

	// ---- functions ----

	bool eval_function(const function& f, const std::vector<value>& args, int depth, value& out)
	{
		// line is an index into the body; adding body_line turns it into the dump line for the
		// message.
		auto fail = [&](int line, const std::string& why) {
			error = "dat line " + std::to_string(f.body_line + line) + ": function " + f.name + ": " + why;
			return false;
		};
		if (f.body.empty())
			return fail(0, "its body is not in the dump (druv-iverilog writes only bodies of single operations)");
		// Bounds recursion, so functions that call themselves or each other end in an error
		// instead of exhausting the stack. The outermost call has depth 0.
		if (depth > 20)
			return fail(0, "calls nest more than 20 deep");
		// Fresh for each call, so nested calls of one function do not share variables. An input
		// without an argument gets no entry and reads as unknown.
		std::map<std::string, value> local;
		for (size_t i = 0; i < f.inputs.size() && i < args.size(); i++) {
			auto w = f.widths.find(f.inputs[i]);
			local[f.inputs[i]] = cut(args[i], w == f.widths.end() ? 64 : w->second);
		}
		const std::vector<std::string>& b = f.body;
		size_t i = 0;
		// Statements run in order, and each sees what earlier ones assigned. An assignment is
		// #assign, the target, the items and #end; lines #assign, f, +, f.a, 1, #end give the
		// items +, f.a and 1, so op is + and the operands are f.a and 1.
		while (i < b.size()) {
			if (b[i] == "#begin" || b[i] == "#end") {
				i++;
				continue;
			}
			if (b[i] != "#assign")
				return fail(static_cast<int>(i), "'" + b[i] + "' in a function body is not supported by druv-sim");
			// i moves on while the items are gathered, so the line of #assign is kept for error
			// messages.
			size_t at = i;
			if (i + 1 >= b.size())
				return fail(static_cast<int>(i), "an assignment cut short");
			std::string target = b[i + 1];
			if (target.find('[') != std::string::npos || !f.widths.count(target))
				return fail(static_cast<int>(i + 1), "target '" + target + "' is no variable of the function");
			std::vector<std::string> items;
			for (i += 2; i < b.size() && b[i] != "#end"; i++)
				items.push_back(b[i]);
			if (i == b.size())
				return fail(static_cast<int>(at), "an assignment without #end");
			i++;
			std::string op;
			size_t first = 0;
			if (!items.empty() && (is_operator(items[0]) || items[0].rfind("f@", 0) == 0)) {
				op = items[0];
				first = 1;
			}
			std::vector<value> operands;
			for (size_t k = first; k < items.size(); k++) {
				const std::string& s = items[k];
				value x;
				uint64_t n;
				if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
					if (!parse_number(s, n))
						return fail(static_cast<int>(at), "constant '" + s + "' is no decimal number");
					x = {true, n};
				} else {
					// The part before the first dot is the scope: the function's own name selects
					// a local variable, the module's name the variable's latest value. A local not
					// yet assigned is unknown, not an error.
					size_t dot = s.find('.');
					std::string scope = dot == std::string::npos ? "" : s.substr(0, dot);
					std::string name = dot == std::string::npos ? s : s.substr(dot + 1);
					if (scope == f.name && f.widths.count(name))
						x = local.count(name) ? local[name] : value{};
					else if (scope == dump.module && var_value.count(name))
						x = var_value[name];
					else
						return fail(static_cast<int>(at), "operand '" + s + "' is not supported by druv-sim");
				}
				// A select group: bits msb down to lsb.
				if (k + 2 < items.size() + 0 && items[k + 1].rfind(".a", 0) == 0 &&
				    items[k + 2].rfind(".a", 0) == 0) {
					// The bounds follow the = in the next two items. Bits 7 down to 4 of 171 give
					// (171 >> 4) & 15 = 10. An lsb above 63 is refused because the shift would be
					// undefined.
					uint64_t msb, lsb;
					if (!parse_number(items[k + 1].substr(items[k + 1].find('=') + 1), msb) ||
					    !parse_number(items[k + 2].substr(items[k + 2].find('=') + 1), lsb) || msb < lsb ||
					    lsb > 63)
						return fail(static_cast<int>(at), "a select that is not supported by druv-sim");
					if (x.known)
						x.v = (x.v >> lsb) & mask(static_cast<int>(msb - lsb + 1));
					// Steps over the two bounds so that they are not taken for operands.
					k += 2;
				}
				operands.push_back(x);
			}
			value r;
			if (op.empty()) {
				if (operands.size() != 1)
					return fail(static_cast<int>(at), "a copy of " + std::to_string(operands.size()) + " operands");
				r = operands[0];
			} else if (is_operator(op)) {
				if (operands.empty() || operands.size() > 2 || (operands.size() == 1 && op != "-"))
					return fail(static_cast<int>(at), "operation " + op + " with " + std::to_string(operands.size()) +
					                                      " operands");
				r = combine(op, operands);
			} else {
				std::string callee = op.substr(op.find('.') == std::string::npos ? 2 : op.find('.') + 1);
				auto g = dump.functions.find(callee);
				if (g == dump.functions.end())
					return fail(static_cast<int>(at), "function '" + callee + "' is not in the dump");
				if (!eval_function(g->second, operands, depth + 1, r))
					return false;
			}
			local[target] = cut(r, f.widths.at(target));
		}
		// The result is the local variable that bears the function's own name; if the body never
		// assigned it, the result is unknown.
		out = cut(local.count(f.name) ? local[f.name] : value{}, f.width);
		return true;
	}

	// ---- firing ----

	void write(int p, value x)
	{
		// fire stores its results through here, so the width cut and the variable's latest value
		// cannot get out of step.
		values[p] = cut(x, width[p]);
		if (!var_of[p].empty()) {
			last_write[var_of[p]] = firings;
			var_value[var_of[p]] = values[p];
		}
	}

	bool fire(int t)
	{
		trans_info& x = ti[t];
		for (int p : x.ctrl_in)
			tokens[p]--;
		// All inputs are copied before anything is written, so a transition that reads and writes
		// the same places, such as a swap, works on the old values.
		std::vector<value> in;
		for (int p : x.data_in)
			in.push_back(values[p]);
		bool outcome = true;
		switch (x.k) {
		case kind::compare:
			// Fewer than two operands count as false, like an unknown value.
			outcome = in.size() >= 2 && compare(x.fn, in[0], in[1]);
			break;
		case kind::op: {
			value r = combine(x.fn, in);
			for (int p : x.data_out)
				write(p, r);
			break;
		}
		case kind::function: {
			value r;
			if (!eval_function(dump.functions.at(x.fn), in, 0, r))
				return false;
			for (int p : x.data_out)
				write(p, r);
			break;
		}
		case kind::move:
			if (in.size() == 1) {
				for (int p : x.data_out)
					write(p, in[0]);
			} else if (in.size() == x.data_out.size()) {
				// Pairs inputs and outputs by arc order; data_out holds each place once, so a
				// repeated output arc does not add to the count compared here.
				for (size_t i = 0; i < in.size(); i++)
					write(x.data_out[i], in[i]);
			} else {
				for (int p : x.data_out)
					write(p, value{});
			}
			break;
		}
		for (size_t i = 0; i < x.ctrl_out.size(); i++) {
			// For 3 < 5 the ca places get a token and the cb places are skipped. A control output
			// that is neither gets its token whatever the outcome.
			if (x.k == kind::compare && ((x.out_true[i] && !outcome) || (x.out_false[i] && outcome)))
				continue;
			tokens[x.ctrl_out[i]]++;
		}
		firings++;
		return true;
	}

	bool enabled(int t) const
	{
		const trans_info& x = ti[t];
		// Without this a transition with no control input would pass the loop below and be enabled
		// forever.
		if (x.ctrl_in.empty())
			return false;
		for (int p : x.ctrl_in)
			if (tokens[p] == 0)
				return false;
		return true;
	}

	std::string value_text(value x) const
	{
		return x.known ? std::to_string(x.v) : std::string("x");
	}

	std::vector<std::string> stuck(const std::string& head) const
	{
		std::vector<std::string> out{head};
		std::string marked;
		for (size_t p = 0; p < d.places.size(); p++)
			if (tokens[p] > 0)
				marked += " " + d.places[p].name + (tokens[p] > 1 ? "(" + std::to_string(tokens[p]) + ")" : "");
		out.push_back("marked:" + (marked.empty() ? std::string(" (none)") : marked));
		for (size_t t = 0; t < d.transitions.size(); t++) {
			const trans_info& x = ti[t];
			bool some = false;
			std::string missing;
			for (int p : x.ctrl_in) {
				if (tokens[p] > 0)
					some = true;
				else
					missing += " " + d.places[p].name;
			}
			// Lists only transitions that hold some but not all of their tokens; those with none
			// are merely idle and would hide the ones that block.
			if (some && !missing.empty())
				out.push_back("waiting: " + d.transitions[t].name + " on" + missing);
		}
		return out;
	}

	result play()
	{
		result r;
		name_places();
		classify();
		if (!start_values()) {
			r.status = 2;
			return r;
		}
		std::vector<int> init = netio::initial_marking(d);
		// Tested apart, since a net without tokens would otherwise be reported as a deadlock after
		// 0 firings.
		if (init.empty()) {
			error = "outdc holds no element: the net has no initial marking";
			r.status = 2;
			return r;
		}
		for (int p : init)
			tokens[p] = 1;
		rng random{opt.seed};
		std::vector<int> ready;
		for (;;) {
			// The initial marking itself meets this condition, hence the demand for at least one
			// firing. It is tested before the limit, so a pass that ends on exactly the last
			// allowed firing still succeeds.
			if (firings > 0 && std::all_of(init.begin(), init.end(), [&](int p) { return tokens[p] > 0; }))
				break;
			ready.clear();
			for (size_t t = 0; t < d.transitions.size(); t++)
				if (enabled(static_cast<int>(t))) {
					// In fixed order the scan stops at the first enabled transition, so ready has
					// one entry; a random pick needs the full list.
					ready.push_back(static_cast<int>(t));
					if (!opt.random_order)
						break;
				}
			if (ready.empty()) {
				r.status = 1;
				r.firings = firings;
				r.lines = stuck("deadlock after " + std::to_string(firings) + " firings: nothing can fire");
				return r;
			}
			if (firings >= opt.max_firings) {
				r.status = 1;
				r.firings = firings;
				r.lines = stuck("firing limit " + std::to_string(opt.max_firings) + " reached");
				return r;
			}
			int t = ready[opt.random_order ? random.next() % ready.size() : 0];
			// A failed function body has already set error. The tokens taken by then are not put
			// back, as the run ends here.
			if (!fire(t)) {
				r.status = 2;
				return r;
			}
		}
		r.firings = firings;
		std::vector<std::string> names;
		for (const port& p : dump.ports)
			if (p.dir != "input")
				names.push_back(p.name);
		names.insert(names.end(), dump.registers.begin(), dump.registers.end());
		std::sort(names.begin(), names.end());
		// unique removes only neighbouring duplicates, so it relies on the sort before it.
		names.erase(std::unique(names.begin(), names.end()), names.end());
		for (const std::string& n : names)
			r.lines.push_back(n + " = " + value_text(var_value.at(n)));
		return r;
	}
};

} // namespace

result run(const design& net, const dump_info& dump, const options& o, std::string& error)
{
	// A new machine per call, so nothing carries over from one run to the next.
	machine m(net, dump, o, error);
	return m.play();
}

} // namespace sim
