/*
 * Builds random Verilog text by spending an operation budget on statements chosen from a seeded
 * number stream. Sets of names travel down with the nesting: what is certainly written so far,
 * what may be read and what may be written; each construct merges them by its own rule. The
 * procedure goes into the shared text buffer first, because the function and task declarations
 * depend on what it called. Listing the called functions repeats the whole build, while the
 * testbench draws from a separate stream.
 */
#include "gen.h"

#include <algorithm>
#include <set>

namespace gen {

namespace {

// splitmix64: the same numbers everywhere.
struct rng {
	// The state moves with each draw, so adding or removing a draw changes the choices after it.
	uint64_t s;
	uint64_t next()
	{
		uint64_t z = (s += 0x9e3779b97f4a7c15ull);
		z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
		z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
		return z ^ (z >> 31);
	}
	// For n of 1 or less this returns 0 without taking a draw.
	int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
	bool chance(int percent) { return below(100) < percent; }
};

// Names: two letters each, so that no name ends or contains another, none
// begins with "cmp" and none has the form of a net place (a letter and a
// number).
const std::vector<std::string> INPUTS = {"ia", "ib", "ic", "id"};
const std::string SELECT = "sa";
// design() spells the port and register names out again in its declarations, so a change here
// needs the same change there.
const std::vector<std::string> OUTPUTS = {"ya", "yb"};
const std::vector<std::string> REGS = {"ra", "rb", "rc", "rd", "re", "rf", "rg", "rh"};
// Each open loop holds one counter, so the length of this list limits how deep loops can nest.
const std::vector<std::string> COUNTERS = {"ka", "kb", "kc", "kd"};
// assignment() draws an index below 3 here and condition() one below 6 in CMPS; both bounds are
// literals and must follow the lengths.
const char* const OPS[] = {"+", "-", "*"};
const char* const CMPS[] = {"==", "!=", "<", ">", "<=", ">="};

using names = std::set<std::string>;

struct builder {
	rng r;
	options o;
	// Operations left to place. Assignments forced into empty blocks can take it below zero, so
	// the loops test for > 0.
	int budget;
	std::string text;
	names funcs_used;
	names tasks_used;
	int loops_open = 0;

	// Multiplying by an odd number gives different seeds different starting states. The budget is
	// at least 1, so ops = 0 still places a statement.
	builder(uint64_t seed, const options& opt) : r{seed * 0x2545f4914f6cdd1dull + 17}, o(opt), budget(std::max(1, opt.ops)) {}

	void line(int indent, const std::string& s) { text += std::string(static_cast<size_t>(indent), '\t') + s + "\n"; }

	std::string pick(const std::vector<std::string>& v) { return v[static_cast<size_t>(r.below(static_cast<int>(v.size())))]; }

	// A value to read: an input, or a register written on every path.
	std::string operand(const names& defined, const names& readable)
	{
		// The inputs are always candidates, so pick() never gets an empty list, even before a
		// register is written.
		std::vector<std::string> c = INPUTS;
		for (const std::string& d : defined)
			if (readable.count(d))
				c.push_back(d);
		return pick(c);
	}

	std::string target(const names& writable)
	{
		std::vector<std::string> c(writable.begin(), writable.end());
		return pick(c);
	}

	// One assignment (or task call); returns the register it defines.
	void assignment(int ind, names& defined, const names& readable, const names& writable)
	{
		budget--;
		std::string t = target(writable);
		std::string a = operand(defined, readable);
		// Of ten equal draws, 8 and 9 ask for a task, 7 for a function, 6 for a copy, 5 for a
		// constant operand and 0 to 4 for an operation on two values. With tasks or functions
		// switched off, their draws fall through to that last form.
		int kind = r.below(10);
		if (kind >= 8 && o.use_task && writable.size() >= 2) {
			if (r.chance(50)) {
				line(ind, "ta(" + a + ", " + operand(defined, readable) + ", " + t + ");");
				tasks_used.insert("ta");
				defined.insert(t);
			} else {
				std::vector<std::string> w(writable.begin(), writable.end());
				// The two outputs of tb need different registers. The loop can end because
				// writable holds at least two names here.
				std::string t2 = t;
				while (t2 == t)
					t2 = pick(w);
				line(ind, "tb(" + a + ", " + operand(defined, readable) + ", " + t + ", " + t2 + ");");
				tasks_used.insert("tb");
				defined.insert(t);
				defined.insert(t2);
			}
			return;
		}
		if (kind == 7 && o.use_func) {
			std::string f = r.chance(50) ? "fa" : "fb";
			funcs_used.insert(f);
			line(ind, t + " = " + f + "(" + a + ", " + operand(defined, readable) + ");");
		} else if (kind == 6) {
			line(ind, t + " = " + a + ";");
		} else if (kind == 5) {
			line(ind, t + " = " + a + " " + OPS[r.below(3)] + " " + std::to_string(1 + r.below(9)) + ";");
		} else {
			line(ind, t + " = " + a + " " + OPS[r.below(3)] + " " + operand(defined, readable) + ";");
		}
		// Added after the right side was chosen, so a register's first assignment does not read
		// itself.
		defined.insert(t);
	}

	std::string condition(const names& defined, const names& readable)
	{
		std::string a = operand(defined, readable);
		std::string b = r.chance(30) ? std::to_string(r.below(10)) : operand(defined, readable);
		return a + " " + CMPS[r.below(6)] + " " + b;
	}

	// A block of one to three statements; returns what it defines on every
	// path in defined.
	void block(int ind, int depth, names& defined, const names& readable, const names& writable, int max_stmts)
	{
		int n = 1 + r.below(max_stmts);
		for (int i = 0; i < n && budget > 0; i++)
			statement(ind, depth, defined, readable, writable);
	}

	// A block in begin/end (or a single statement when it holds one).
	void body(int ind, int depth, names& defined, const names& readable, const names& writable)
	{
		line(ind, "begin");
		block(ind + 1, depth, defined, readable, writable, 2);
		// Text still ending in the opening begin shows that block() wrote nothing, as happens when
		// the budget is spent. One assignment is then forced, even without budget.
		if (text.size() >= 6 && text.compare(text.size() - 6, 6, "begin\n") == 0)
			assignment(ind + 1, defined, readable, writable);
		line(ind, "end");
	}

	void statement(int ind, int depth, names& defined, const names& readable, const names& writable)
	{
		// Three entries of 0 weight the draw: with every construct allowed, 3 of 8 picks are plain
		// assignments. At depth 0, or with a budget of 1 or less, there is no other choice.
		std::vector<int> kinds = {0, 0, 0};
		if (depth > 0 && budget > 1) {
			if (o.use_if)
				kinds.push_back(1);
			if (o.use_case)
				kinds.push_back(2);
			if (o.use_while && loops_open < static_cast<int>(COUNTERS.size()))
				kinds.push_back(3);
			if (o.use_for && loops_open < static_cast<int>(COUNTERS.size()))
				kinds.push_back(4);
			if (o.use_fork && writable.size() >= 4)
				kinds.push_back(5);
		}
		int k = kinds[static_cast<size_t>(r.below(static_cast<int>(kinds.size())))];
		switch (k) {
		case 0:
			assignment(ind, defined, readable, writable);
			break;
		case 1: {
			budget--;
			line(ind, "if (" + condition(defined, readable) + ")");
			names a = defined;
			body(ind + 1, depth - 1, a, readable, writable);
			if (r.chance(60)) {
				line(ind, "else");
				names b = defined;
				body(ind + 1, depth - 1, b, readable, writable);
				// Only names written in both branches count afterwards: {ra, rb} and {ra, rc} add
				// ra. Without an else the condition may be false, so nothing is added.
				for (const std::string& x : a)
					if (b.count(x))
						defined.insert(x);
			}
			break;
		}
		case 2: {
			budget--;
			// Two to four items keep the labels within 0 to 3, the range of the 2-bit selector.
			// Three items with a default are labelled 0, 1 and default.
			int items = 2 + r.below(3);
			bool dflt = r.chance(50);
			line(ind, "case (" + SELECT + ")");
			names all;
			bool first = true;
			for (int i = 0; i < items; i++) {
				bool is_default = dflt && i == items - 1;
				line(ind + 1, (is_default ? std::string("default") : std::to_string(i)) + ":");
				names a = defined;
				body(ind + 2, depth - 1, a, readable, writable);
				// The first item fills the set and later ones intersect with it; starting from an
				// empty set would leave nothing.
				if (first)
					all = a;
				else
					for (auto it = all.begin(); it != all.end();)
						it = a.count(*it) ? std::next(it) : all.erase(it);
				first = false;
			}
			line(ind, "endcase");
			// Writes count only when a default closes the case; four numbered items covering 0 to
			// 3 are treated as incomplete too.
			if (dflt)
				defined.insert(all.begin(), all.end());
			break;
		}
		case 3:
		case 4: {
			// Nested loops take ka, kb and so on by depth; a closed loop's counter is free for the
			// next loop.
			std::string c = COUNTERS[static_cast<size_t>(loops_open)];
			loops_open++;
			budget -= 2;
			int bound = 1 + r.below(3);
			// The body may read the counter but not assign it, which fixes the number of rounds at
			// bound.
			names w = writable;
			w.erase(c);
			names rd = readable;
			rd.insert(c);
			names inner = defined;
			inner.insert(c);
			if (k == 3) {
				line(ind, c + " = 0;");
				line(ind, "while (" + c + " < " + std::to_string(bound) + ")");
				line(ind + 1, "begin");
				// An empty block is fine here, as the increment below still gives the loop a
				// statement. With bound 2 the body runs for 0 and 1 and leaves the counter at 2.
				block(ind + 2, depth - 1, inner, rd, w, 2);
				line(ind + 2, c + " = " + c + " + 1;");
				line(ind + 1, "end");
			} else {
				line(ind, "for (" + c + " = 0; " + c + " < " + std::to_string(bound) + "; " + c + " = " + c +
				              " + 1)");
				body(ind + 1, depth - 1, inner, rd, w);
			}
			// The bound is at least 1: the body runs at least once.
			defined.insert(inner.begin(), inner.end());
			loops_open--;
			break;
		}
		case 5: {
			budget--;
			// Two branches on disjoint registers: neither reads or writes
			// what the other writes.
			std::vector<std::string> w(writable.begin(), writable.end());
			for (size_t i = w.size(); i > 1; i--)
				std::swap(w[i - 1], w[static_cast<size_t>(r.below(static_cast<int>(i)))]);
			names wa(w.begin(), w.begin() + static_cast<long>(w.size() / 2));
			names wb(w.begin() + static_cast<long>(w.size() / 2), w.end());
			// Each branch loses read access to what the other writes. Counters stay readable in
			// both, since a branch at depth 0 opens no loop that could change them.
			names ra = readable, rb = readable;
			for (const std::string& x : wb)
				ra.erase(x);
			for (const std::string& x : wa)
				rb.erase(x);
			line(ind, "fork");
			names da = defined, db = defined;
			for (const std::string& x : wb)
				da.erase(x);
			for (const std::string& x : wa)
				db.erase(x);
			bool tasks = o.use_task;
			o.use_task = false; // a branch keeps to plain operations
			line(ind + 1, "begin");
			block(ind + 2, 0, da, ra, wa, 2);
			if (text.compare(text.size() - 6, 6, "begin\n") == 0)
				assignment(ind + 2, da, ra, wa);
			line(ind + 1, "end");
			line(ind + 1, "begin");
			block(ind + 2, 0, db, rb, wb, 2);
			if (text.compare(text.size() - 6, 6, "begin\n") == 0)
				assignment(ind + 2, db, rb, wb);
			line(ind + 1, "end");
			// The options are shared by the whole build; without this no task call could follow a
			// fork.
			o.use_task = tasks;
			line(ind, "join");
			// Both branches finish before join, so their writes are united, not intersected as
			// after an if.
			defined.insert(da.begin(), da.end());
			defined.insert(db.begin(), db.end());
			break;
		}
		}
	}

	std::string design(uint64_t seed)
	{
		names defined;
		names readable(REGS.begin(), REGS.end());
		readable.insert(COUNTERS.begin(), COUNTERS.end());
		names writable(REGS.begin(), REGS.end());
		block(2, o.depth, defined, readable, writable, 1000);
		// The first block may draw fewer statements than the budget allows; this spends the rest.
		while (budget > 0)
			statement(2, o.depth, defined, readable, writable);
		// The outputs take computed registers when there are some.
		std::vector<std::string> results;
		// Counters are left out of the results. When no register is sure to be written, an output
		// takes an operand instead, which may be an input or a counter.
		for (const std::string& x : defined)
			if (std::find(REGS.begin(), REGS.end(), x) != REGS.end())
				results.push_back(x);
		for (const std::string& y : OUTPUTS)
			line(2, y + " = " + (results.empty() ? operand(defined, readable) : pick(results)) + ";");
		std::string procedure = text;
		text.clear();

		std::string m = module_name(seed);
		line(0, "// Generated by druv-gen " + std::to_string(seed) + ".");
		std::string ports;
		for (const std::string& i : INPUTS)
			ports += i + ", ";
		ports += SELECT + ", " + OUTPUTS[0] + ", " + OUTPUTS[1];
		line(0, "module " + m + "(" + ports + ");");
		line(1, "input [7:0] ia, ib, ic, id;");
		line(1, "input [1:0] sa;");
		line(1, "output [15:0] ya, yb;");
		line(1, "reg [15:0] ya, yb;");
		line(1, "reg [15:0] ra, rb, rc, rd, re, rf, rg, rh;");
		line(1, "reg [7:0] ka, kb, kc, kd;");
		if (funcs_used.count("fa")) {
			line(1, "function [15:0] fa;");
			line(2, "input [15:0] ma, mb;");
			line(2, "fa = ma + mb;");
			line(1, "endfunction");
		}
		if (funcs_used.count("fb")) {
			line(1, "function [15:0] fb;");
			line(2, "input [15:0] na, nb;");
			line(2, "fb = na * nb;");
			line(1, "endfunction");
		}
		if (tasks_used.count("ta")) {
			line(1, "task ta;");
			line(2, "input [15:0] ga, gb;");
			line(2, "output [15:0] ha;");
			line(2, "ha = ga * gb;");
			line(1, "endtask");
		}
		if (tasks_used.count("tb")) {
			line(1, "task tb;");
			line(2, "input [15:0] ja, jb;");
			line(2, "output [15:0] la, lb;");
			line(2, "begin");
			line(3, "la = ja + jb;");
			line(3, "lb = ja - jb;");
			line(2, "end");
			line(1, "endtask");
		}
		line(1, "always @(ia or ib or ic or id or sa)");
		line(1, "begin");
		text += procedure;
		line(1, "end");
		line(0, "endmodule");
		return text;
	}
};

} // namespace

std::string module_name(uint64_t seed)
{
	std::string name = "g";
	name += std::to_string(seed);
	return name;
}

std::string generate_design(uint64_t seed, const options& o)
{
	builder b(seed, o);
	return b.design(seed);
}

std::vector<std::string> functions_called(uint64_t seed, const options& o)
{
	// Runs the full build and drops the text, since the names are known only once the procedure is
	// written.
	builder b(seed, o);
	b.design(seed);
	return std::vector<std::string>(b.funcs_used.begin(), b.funcs_used.end());
}

std::string generate_testbench(uint64_t seed, const options& o)
{
	(void)o;
	rng r{seed ^ 0x5bd1e995u};
	std::string m = module_name(seed);
	std::string t;
	t += "// Testbench of " + m + ", generated by druv-gen " + std::to_string(seed) + " --tb.\n";
	t += "module tb_" + m + ";\n";
	t += "\treg [7:0] ia, ib, ic, id;\n\treg [1:0] sa;\n\twire [15:0] ya, yb;\n";
	t += "\t" + m + " dut(ia, ib, ic, id, sa, ya, yb);\n";
	t += "\tinitial begin\n";
	for (int v = 0; v < 4; v++) {
		t += "\t\tia = " + std::to_string(r.below(16)) + "; ib = " + std::to_string(r.below(16)) + "; ic = " +
		     std::to_string(r.below(16)) + "; id = " + std::to_string(r.below(16)) + "; sa = " +
		     std::to_string(r.below(4)) + ";\n";
		// The delay of one time unit lets the combinational process settle before the outputs are
		// printed.
		t += "\t\t#1 $display(\"%0d %0d\", ya, yb);\n";
	}
	t += "\tend\nendmodule\n";
	return t;
}

} // namespace gen
