// Dump lines, refusal messages and the name rules of the engine.
#include "dump.h"

#include <cctype>
#include <cstdio>
#include <cstring>

void put_line(dump& d, const std::string& text)
{
	d.text += text;
	d.text += '\n';
}

void refuse(dump& d, const char* file, unsigned line, const std::string& message)
{
	std::fprintf(stderr, "%s:%u: error: %s\n", file ? file : "?", line, message.c_str());
	d.errors++;
}

void refuse_stmt(dump& d, ivl_statement_t s, const std::string& message)
{
	refuse(d, ivl_stmt_file(s), ivl_stmt_lineno(s), message);
}

void refuse_expr(dump& d, ivl_expr_t e, const std::string& message)
{
	refuse(d, ivl_expr_file(e), ivl_expr_lineno(e), message);
}

bool plain_name(const char* name)
{
	if (!name || !(std::isalpha((unsigned char)name[0]) || name[0] == '_'))
		return false;
	for (const char* p = name; *p; p++)
		if (!(std::isalnum((unsigned char)*p) || *p == '_' || *p == '$'))
			return false;
	return true;
}

ivl_scope_t task_named_in(const dump& d, const std::string& text, ivl_scope_t except)
{
	for (ivl_scope_t t : d.tasks)
		if (t != except && text.find(ivl_scope_basename(t)) != std::string::npos)
			return t;
	return nullptr;
}

// ---- the nets' own names ----------------------------------------------------
//
// The nets join by name, and druv names a variable's places and transitions
// after the variable (x, xa, xa1, xm), a selected part of it after the
// variable and a number (d[3] gives d3), a function's unit after the
// function (f, fa, fb, fc, fout, fm1 ...).  Names of those forms that the
// nets also give their own elements would merge with them.

static bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

// After a unit's base name: nothing, a unit digit, then a, b (each with
// use digits), c or out; or m and digits (the operand-ready places).
static bool unit_suffix(const std::string& rest)
{
	size_t i = 0;
	if (i < rest.size() && rest[i] == 'm') {
		i++;
		if (i == rest.size())
			return false;
		for (; i < rest.size(); i++)
			if (!is_digit(rest[i]))
				return false;
		return true;
	}
	if (i < rest.size() && is_digit(rest[i]))
		i++;
	std::string tail = rest.substr(i);
	if (tail.empty() || tail == "c" || tail == "out")
		return true;
	if (tail[0] != 'a' && tail[0] != 'b')
		return false;
	for (size_t j = 1; j < tail.size(); j++)
		if (!is_digit(tail[j]))
			return false;
	return true;
}

std::string internal_form(const std::string& name)
{
	// Step, slot, select, comparison, cell and stage places: c, ca, cb,
	// d, dc, dd, ddc, o, od, p, pv or v followed by a digit.
	static const char* const steps[] = {"ddc", "ca", "cb", "dc", "dd", "od", "pv", "c", "d", "o", "p", "v"};
	for (const char* p : steps) {
		size_t n = std::strlen(p);
		if (name.compare(0, n, p) == 0 && name.size() > n && is_digit(name[n]))
			return std::string("the nets' own names of steps, slots, selects, comparisons, cells and "
			                   "constants (c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a "
			                   "digit, like ") + p + "1)";
	}
	for (const char* u : {"add", "sub", "mul"})
		if (name.compare(0, 3, u) == 0 && unit_suffix(name.substr(3)))
			return std::string("the names of the adder, subtractor and multiplier units (add, sub or "
			                   "mul, then a unit digit and a, b, c or out, or m and a digit, like ") +
			       u + "c)";
	return "";
}

// The function of the design whose unit names have the form of name, or
// nullptr.
static ivl_scope_t function_unit_of(const dump& d, const std::string& name)
{
	for (ivl_scope_t f : d.functions) {
		std::string fn = ivl_scope_basename(f);
		if (name.size() > fn.size() && name.compare(0, fn.size(), fn) == 0 && unit_suffix(name.substr(fn.size())))
			return f;
	}
	return nullptr;
}

bool checked_unit_name(dump& d, const char* what, const char* name, const char* file, unsigned line)
{
	std::string form = internal_form(name);
	if (form.empty())
		form = internal_form(std::string(name) + "0");
	if (form.empty())
		return true;
	refuse(d, file, line, std::string(what) + " name '" + name + "' has the form of " + form +
	                      ", so druv would merge its unit with that net element: rename it");
	return false;
}

bool checked_select(dump& d, ivl_signal_t sig, const char* file, unsigned line)
{
	const char* name = ivl_signal_basename(sig);
	std::string key = std::string("select ") + ivl_scope_name(ivl_signal_scope(sig)) + "." + name;
	if (d.refused.count(key))
		return false;
	std::string form = internal_form(std::string(name) + "0");
	if (form.empty())
		return true;
	d.refused.insert(key);
	refuse(d, file, line, std::string("a select of '") + name + "' is not supported: druv names the selected bits '" +
	                      name + "' and a number, which has the form of " + form + "; rename the variable");
	return false;
}

// The scope a variable of the body being written may come from: the module,
// or the task whose body is written.
static bool reachable(const dump& d, ivl_signal_t sig)
{
	ivl_scope_t s = ivl_signal_scope(sig);
	return s == d.mod || (d.in_task && s == d.body);
}

bool checked_variable(dump& d, ivl_signal_t sig, const char* file, unsigned line)
{
	const char* name = ivl_signal_basename(sig);
	std::string key = std::string("var ") + ivl_scope_name(ivl_signal_scope(sig)) + "." + name;
	if (d.refused.count(key))
		return false;
	std::string why;
	if (!reachable(d, sig))
		why = std::string("variable '") + name + "' of " + ivl_scope_name(ivl_signal_scope(sig)) +
		      " is not supported: use variables of the module" +
		      (d.in_task ? " or of the task" : "");
	else if (!plain_name(name))
		why = std::string("variable name '") + name + "' is not supported: use a plain identifier";
	else if (std::strncmp(name, "cmp", 3) == 0)
		why = std::string("variable name '") + name +
		      "' begins with \"cmp\", which druv reads as a comparison";
	else if (!internal_form(name).empty())
		why = std::string("variable name '") + name + "' has the form of " + internal_form(name) +
		      ", so druv would merge the variable with that net element: rename it";
	else if (function_unit_of(d, name))
		why = std::string("variable name '") + name + "' has the form of the unit names of function '" +
		      ivl_scope_basename(function_unit_of(d, name)) +
		      "', so druv would merge the variable with that unit's place: rename it";
	else if (d.in_task && (std::strcmp(name, "o") == 0 || std::strcmp(name, "d") == 0))
		why = std::string("variable name '") + name + "' inside a task is the name of the task's entry place " +
		      name + ", so druv would merge the two: rename it";
	else if (ivl_signal_data_type(sig) == IVL_VT_REAL)
		why = std::string("real variable '") + name + "' is not supported";
	else if (ivl_signal_packed_dimensions(sig) > 1 || ivl_signal_dimensions(sig) > 1)
		why = std::string("variable '") + name + "' has more than one dimension, which is not supported";
	if (why.empty())
		return true;
	d.refused.insert(key);
	refuse(d, file, line, why);
	return false;
}

// The port of the module whose name ends with name (and is longer), or
// nullptr: druv marks a target as a port when its name ends an io line.
static const char* port_ending_with(const dump& d, const std::string& name)
{
	for (unsigned i = 0; i < ivl_scope_mod_module_ports(d.mod); i++) {
		std::string port = ivl_scope_mod_module_port_name(d.mod, i) ? ivl_scope_mod_module_port_name(d.mod, i) : "";
		if (port.size() > name.size() && port.compare(port.size() - name.size(), name.size(), name) == 0)
			return ivl_scope_mod_module_port_name(d.mod, i);
	}
	return nullptr;
}

bool checked_target(dump& d, ivl_signal_t sig, const char* file, unsigned line)
{
	if (!checked_variable(d, sig, file, line))
		return false;
	const char* name = ivl_signal_basename(sig);
	std::string key = std::string("target ") + ivl_scope_name(ivl_signal_scope(sig)) + "." + name;
	if (d.refused.count(key))
		return false;
	std::string why;
	ivl_scope_t t = task_named_in(d, name, nullptr);
	const char* port = port_ending_with(d, name);
	if (t)
		why = std::string("variable name '") + name + "' contains the name of task '" + ivl_scope_basename(t) +
		      "', so druv would read its assignments as calls of that task";
	else if (port && !(ivl_signal_scope(sig) == d.mod && ivl_signal_port(sig) != IVL_SIP_NONE))
		why = std::string("variable name '") + name + "' ends the name of port '" + port +
		      "', so druv would take the variable for a port";
	if (why.empty())
		return true;
	d.refused.insert(key);
	refuse(d, file, line, why);
	return false;
}
