// The entry point iverilog calls: checks the design's shape, writes the
// module line and its io lines, the task and function scopes and the one
// process, and writes the dump to the output file when nothing was refused.
#include "dump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// ---- design shape --------------------------------------------------------------

static int collect_scope(ivl_scope_t s, void* arg)
{
	dump& d = *static_cast<dump*>(arg);
	switch (ivl_scope_type(s)) {
	case IVL_SCT_TASK:
		d.tasks.push_back(s);
		break;
	case IVL_SCT_FUNCTION:
		d.functions.push_back(s);
		break;
	case IVL_SCT_BEGIN:
	case IVL_SCT_FORK:
		break; // named blocks: their own variables are refused where used
	case IVL_SCT_MODULE:
		refuse(d, ivl_scope_file(s), ivl_scope_lineno(s),
		       std::string("module instance '") + ivl_scope_basename(s) +
		       "' is not supported: compile the one design module on its own");
		break;
	default:
		refuse(d, ivl_scope_file(s), ivl_scope_lineno(s),
		       std::string("scope '") + ivl_scope_basename(s) + "' (generate or class) is not supported");
	}
	return 0;
}

static bool by_line(ivl_scope_t a, ivl_scope_t b)
{
	return ivl_scope_def_lineno(a) < ivl_scope_def_lineno(b);
}

// Continuous assignments and gates become netlist objects of the module.
static void check_netlist(dump& d)
{
	if (ivl_scope_lpms(d.mod) > 0) {
		ivl_lpm_t l = ivl_scope_lpm(d.mod, 0);
		refuse(d, ivl_lpm_file(l), ivl_lpm_lineno(l), "continuous assignments are not supported: assign in the process");
	} else if (ivl_scope_logs(d.mod) > 0) {
		ivl_net_logic_t l = ivl_scope_log(d.mod, 0);
		refuse(d, ivl_logic_file(l), ivl_logic_lineno(l), "continuous assignments and gates are not supported: assign in the process");
	} else if (ivl_scope_switches(d.mod) > 0) {
		refuse(d, ivl_scope_file(d.mod), ivl_scope_lineno(d.mod), "switches are not supported");
	}
}

static ivl_signal_t signal_named(ivl_scope_t s, const char* name)
{
	for (unsigned i = 0; i < ivl_scope_sigs(s); i++)
		if (std::strcmp(ivl_signal_basename(ivl_scope_sig(s, i)), name) == 0)
			return ivl_scope_sig(s, i);
	return nullptr;
}

static const char* direction(ivl_signal_port_t p)
{
	switch (p) {
	case IVL_SIP_INPUT: return "input";
	case IVL_SIP_OUTPUT: return "output";
	case IVL_SIP_INOUT: return "inout";
	default: return nullptr;
	}
}

// "#module <name>", then one io line per port in port order, "#endscope".
static void put_module(dump& d)
{
	put_line(d, "#module " + d.modname);
	for (unsigned i = 0; i < ivl_scope_mod_module_ports(d.mod); i++) {
		const char* name = ivl_scope_mod_module_port_name(d.mod, i);
		ivl_signal_t sig = name ? signal_named(d.mod, name) : nullptr;
		const char* dir = direction(ivl_scope_mod_module_port_type(d.mod, i));
		if (!sig || !dir || !plain_name(name)) {
			refuse(d, ivl_scope_file(d.mod), ivl_scope_lineno(d.mod),
			       std::string("port ") + std::to_string(i + 1) + " of module '" + d.modname +
			       "' must be a plain input, output or inout variable");
			continue;
		}
		if (ivl_signal_packed_dimensions(sig) > 1 || ivl_signal_dimensions(sig) > 0) {
			refuse(d, ivl_signal_file(sig), ivl_signal_lineno(sig),
			       std::string("port '") + name + "' has more than one dimension, which is not supported");
			continue;
		}
		put_line(d, std::string(dir) + " " + range_text(sig) + " " + name);
	}
	put_line(d, "#endscope");
}

// ---- scopes -----------------------------------------------------------------------

// A task scope: header, body, port lines, "#endscope".  The first "reg"
// line ends the body and counts differently from the ones after it (an
// inout there counts nothing), so inputs come first, then outputs, then
// inouts; a task with inouts only gets a first "reg" line naming no port.
// The port lines carry no names: a name containing "input" or "output"
// would change the count.
static void put_task(dump& d, ivl_scope_t t)
{
	const char* name = ivl_scope_basename(t);
	const char* file = ivl_scope_def_file(t);
	unsigned line = ivl_scope_def_lineno(t);
	if (!plain_name(name)) {
		refuse(d, file, line, std::string("task name '") + name + "' is not supported: use a plain identifier");
		return;
	}
	if (!checked_unit_name(d, "task", name, file, line))
		return;
	ivl_scope_t other = task_named_in(d, name, t);
	if (other) {
		refuse(d, file, line, std::string("task name '") + name + "' contains the name of task '" +
		       ivl_scope_basename(other) + "', so druv would mistake calls of one for the other");
		return;
	}
	if (ivl_scope_ports(t) == 0) {
		refuse(d, file, line, std::string("task '") + name +
		       "' has no ports: druv recognises a call only by the task's inputs and outputs");
		return;
	}
	put_line(d, std::string("#scope .") + name + " task");
	d.body = t;
	d.in_task = true;
	put_statement(d, ivl_scope_def(t));
	d.in_task = false;
	d.body = d.mod;

	std::vector<std::string> ports[3];
	for (unsigned i = 0; i < ivl_scope_ports(t); i++) {
		ivl_signal_t p = ivl_scope_port(t, i);
		int k = ivl_signal_port(p) == IVL_SIP_INPUT ? 0 : ivl_signal_port(p) == IVL_SIP_OUTPUT ? 1 : 2;
		ports[k].push_back("reg " + range_text(p) + " " + direction(ivl_signal_port(p)));
	}
	if (ports[0].empty() && ports[1].empty())
		put_line(d, "reg");
	for (auto& group : ports)
		for (auto& l : group)
			put_line(d, l);
	put_line(d, "#endscope");
}

// A function scope: header, its port declarations, "#endscope".  The
// engine takes the first scope after the tasks for a task when its header
// contains "task" anywhere; a function named so is therefore preceded by
// an empty scope.
static void put_functions(dump& d)
{
	bool first = true;
	for (ivl_scope_t f : d.functions) {
		const char* name = ivl_scope_basename(f);
		if (!plain_name(name)) {
			refuse(d, ivl_scope_def_file(f), ivl_scope_def_lineno(f),
			       std::string("function name '") + name + "' is not supported: use a plain identifier");
			continue;
		}
		if (!checked_unit_name(d, "function", name, ivl_scope_def_file(f), ivl_scope_def_lineno(f)))
			continue;
		if (first && std::strstr(name, "task")) {
			put_line(d, "#scope");
			put_line(d, "#endscope");
		}
		first = false;
		put_line(d, std::string("#scope .") + name + " function");
		for (unsigned i = 0; i < ivl_scope_ports(f); i++) {
			ivl_signal_t p = ivl_scope_port(f, i);
			const char* dir = direction(ivl_signal_port(p));
			put_line(d, std::string(dir ? dir : "reg") + " " + range_text(p) + " " + ivl_signal_basename(p));
		}
		put_line(d, "#endscope");
	}
}

// ---- the process -------------------------------------------------------------------

struct processes {
	std::vector<ivl_process_t> list;
};

static int collect_process(ivl_process_t p, void* arg)
{
	static_cast<processes*>(arg)->list.push_back(p);
	return 0;
}

// Where a process stands: an initial value of a declaration is placed at
// the module line, its assignment at the declaration.
static const char* process_file(ivl_process_t p)
{
	ivl_statement_t s = ivl_process_stmt(p);
	return s && ivl_stmt_lineno(s) && ivl_statement_type(s) == IVL_ST_ASSIGN ? ivl_stmt_file(s)
	                                                                          : ivl_process_file(p);
}

static unsigned process_line(ivl_process_t p)
{
	ivl_statement_t s = ivl_process_stmt(p);
	return s && ivl_stmt_lineno(s) && ivl_statement_type(s) == IVL_ST_ASSIGN ? ivl_stmt_lineno(s)
	                                                                          : ivl_process_lineno(p);
}

static void put_process(dump& d, ivl_design_t des)
{
	processes ps;
	ivl_design_process(des, collect_process, &ps);
	if (ps.list.empty()) {
		refuse(d, ivl_scope_file(d.mod), ivl_scope_lineno(d.mod),
		       std::string("module '") + d.modname + "' has no always or initial process");
		return;
	}
	// Initial values of declarations are processes of their own: every
	// process is named, so the user sees which ones there are.
	if (ps.list.size() > 1)
		for (ivl_process_t p : ps.list)
			refuse(d, process_file(p), process_line(p),
			       "the module has " + std::to_string(ps.list.size()) +
			       " processes (always, initial, or initial values of declarations); only one is supported");
	ivl_process_t p = ps.list[0];
	if (ivl_process_type(p) != IVL_PR_ALWAYS && ivl_process_type(p) != IVL_PR_INITIAL) {
		refuse(d, ivl_process_file(p), ivl_process_lineno(p), "only an always or an initial process is supported");
		return;
	}
	if (ivl_process_scope(p) != d.mod) {
		refuse(d, ivl_process_file(p), ivl_process_lineno(p), "the process must belong to the design module");
		return;
	}
	put_line(d, "#always");
	ivl_statement_t s = ivl_process_stmt(p);
	// The event control that starts the process (always @(...)) is not part
	// of its body.
	if (s && ivl_statement_type(s) == IVL_ST_WAIT)
		s = ivl_stmt_sub_stmt(s);
	put_statement(d, s);
}

// ---- the entry point ---------------------------------------------------------------

static void write_dump(dump& d, const char* out)
{
	std::FILE* f = std::fopen(out, "w");
	if (!f) {
		std::fprintf(stderr, "error: cannot write %s\n", out);
		d.errors++;
		return;
	}
	bool ok = std::fwrite(d.text.data(), 1, d.text.size(), f) == d.text.size();
	if (std::fclose(f) != 0)
		ok = false;
	if (!ok) {
		std::fprintf(stderr, "error: cannot write %s\n", out);
		std::remove(out);
		d.errors++;
	}
}

extern "C" int target_design(ivl_design_t des)
{
	dump d;
	const char* out = ivl_design_flag(des, "-o");
	if (!out || !*out)
		out = "a.out";

	ivl_scope_t* roots;
	unsigned nroots;
	ivl_design_roots(des, &roots, &nroots);
	for (unsigned i = 0; i < nroots; i++) {
		if (ivl_scope_type(roots[i]) != IVL_SCT_MODULE)
			continue;
		if (!d.mod)
			d.mod = roots[i];
		else
			refuse(d, ivl_scope_file(roots[i]), ivl_scope_lineno(roots[i]),
			       std::string("module '") + ivl_scope_basename(roots[i]) +
			       "' is a second top-level module: compile one design module");
	}
	if (!d.mod) {
		std::fprintf(stderr, "error: the design has no module\n");
		d.errors++;
	} else {
		d.modname = ivl_scope_basename(d.mod);
		d.body = d.mod;
		if (!plain_name(d.modname.c_str()))
			refuse(d, ivl_scope_file(d.mod), ivl_scope_lineno(d.mod),
			       "module name '" + d.modname + "' is not supported: use a plain identifier");
		ivl_scope_children(d.mod, collect_scope, &d);
	}
	// A design of several modules (a testbench, say) is told so once; its
	// processes and statements would only add noise.
	if (d.errors == 0) {
		std::sort(d.tasks.begin(), d.tasks.end(), by_line);
		std::sort(d.functions.begin(), d.functions.end(), by_line);
		check_netlist(d);
		put_module(d);
		for (ivl_scope_t t : d.tasks)
			put_task(d, t);
		put_functions(d);
		put_process(d, des);
	}

	if (d.errors == 0)
		write_dump(d, out);
	else
		std::remove(out); // no stale output after a refused design
	return d.errors;
}
