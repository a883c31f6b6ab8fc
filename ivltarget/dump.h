// The iverilog target module "druv": walks the elaborated design and writes
// the design dump that druv reads (the file that iverilog's -o names, a.out
// by default).
//
// The dump, top to bottom:
//   #module <name>, one io line per port ("input [7:0] a"), #endscope;
//   one scope per task ("#scope .<task> task", its body, its port lines,
//   #endscope), then one per function ("#scope .<function> function", its
//   port declarations, #endscope);
//   one scope "#scope registers" that declares every other variable with
//   its range: "reg [15:0] x" for a variable of the module, "reg [7:0]
//   t.p" for one of task or function t (druv skips the scope; druv-sim
//   takes the widths from it);
//   #always and the lines of the one process's body.
// A function scope holds, after its port lines, the statement lines of the
// function's body when the body is written as the process's statements
// are (nothing when it is not: druv never reads it, only druv-sim does).
//
// Anything the engine cannot read as its source means is refused with a
// message "file:line: error: ..." on standard error; the module then
// returns the number of refusals (iverilog exits non-zero) and writes no
// file.
#pragma once

#include <iverilog/ivl_target.h>

#include <set>
#include <string>
#include <vector>

struct dump {
	ivl_scope_t mod = nullptr;           // the design module
	std::string modname;                 // its name
	std::vector<ivl_scope_t> tasks;      // task scopes, in source order
	std::vector<ivl_scope_t> functions;  // function scopes, in source order
	ivl_scope_t body = nullptr;          // scope whose body is being written
	bool in_task = false;                // writing a task body
	bool in_function = false;            // writing a function body
	bool quiet = false;                  // refusals counted, not printed
	std::string text;                    // the dump lines written so far
	int errors = 0;                      // refusals reported
	std::set<std::string> refused;       // names already refused (once each)
};

// ---- lines and refusals (names.cpp) ------------------------------------------

// Appends one line (a newline is added).
void put_line(dump& d, const std::string& text);

// Reports "file:line: error: message" on standard error and counts it.
void refuse(dump& d, const char* file, unsigned line, const std::string& message);
void refuse_stmt(dump& d, ivl_statement_t s, const std::string& message);
void refuse_expr(dump& d, ivl_expr_t e, const std::string& message);

// 1 when name is a plain identifier (letter or '_', then letters, digits,
// '_' or '$'); escaped identifiers would break the dump's lines.
bool plain_name(const char* name);

// Name rules of the engine.  Each reports once per name and returns false
// when the name is refused.
//   checked_variable: any variable that reaches the dump (plain identifier,
//                     declared in the module or in the task being written,
//                     not beginning "cmp", none of the nets' own names
//                     below).
//   checked_target:   a written variable, which the engine also searches
//                     for task names.
bool checked_variable(dump& d, ivl_signal_t sig, const char* file, unsigned line);
bool checked_target(dump& d, ivl_signal_t sig, const char* file, unsigned line);

// The nets' own names that name has the form of, as a phrase for a
// message; empty when it has none of them.  druv names a variable's places
// after the variable and a selected part after the variable and a number,
// so such a variable would merge with those elements.  Refused:
//   c, ca, cb, d, dc, dd, ddc, o, od, p, pv or v followed by a digit
//     (places and transitions of steps, slots, selects, done places,
//     comparisons, Rodov and join cells, constants and stages);
//   add, sub or mul followed by nothing, a unit digit, a, b (and digits),
//     c or out, or by m and digits (the arithmetic units).
std::string internal_form(const std::string& name);

// Name rules for the nets' own names, each reporting once per name:
//   checked_unit_name: a function or task name that is, or with a digit
//                      after it would be, one of the nets' own names
//                      (its unit is named after it);
//   checked_select:    a select of a variable whose name with a digit
//                      after it would be one (d[3] reads the place d3).
// checked_variable also refuses variable names of those forms, names of
// the unit places of a function of the design (f, then a, b, c, out, m1
// ...), and o and d inside a task (its entry places).
bool checked_unit_name(dump& d, const char* what, const char* name, const char* file, unsigned line);
bool checked_select(dump& d, ivl_signal_t sig, const char* file, unsigned line);

// The first task whose name occurs in text, or nullptr.
ivl_scope_t task_named_in(const dump& d, const std::string& text, ivl_scope_t except);

// ---- operands (operands.cpp) ---------------------------------------------------

// Skips the width changes (selects without a base) the compiler puts around
// operands.
ivl_expr_t unpadded(ivl_expr_t e);

// 1 when the compiler widens e with its sign (a signed variable in a
// wider signed expression): the dump's values are unsigned, so such an
// operand is refused wherever it is written.
bool sign_extended(ivl_expr_t e);

// 1 for an operand the dump can carry: a variable, an array word, a
// constant, or a constant bit or part select of a vector.
bool is_leaf(ivl_expr_t e);

// Writes an operand line and, for a select, its two select lines
// (".amsb=" upper bound, ".alsb=" lower bound).  with_select false
// refuses a select (where the dump has no room for one); so is a select
// that reaches outside the variable's range (those bits read as x).
void put_operand(dump& d, ivl_expr_t e, bool with_select, const char* where);

// The text of an operand without select: "<scope>.<name>", with
// "[<index>]" for an array word, or a decimal constant.  Empty after a
// refusal.
std::string operand_text(dump& d, ivl_expr_t e, const char* where);

// The scope prefix of a variable: the task's name for a variable of the
// task being written, else the module's name.
std::string scope_prefix(const dump& d, ivl_signal_t sig);

// A constant as decimal text; empty (and refused) when it has x or z bits
// or does not fit 64 bits.
std::string constant_text(dump& d, ivl_expr_t e);

// The source-level index of an array word or of a bit select of a target
// (in statement s): a decimal constant, or the hierarchical name of an
// index variable (with_prefix) or its bare name.  Empty after a refusal; a
// constant bit outside the variable's range is refused (Verilog ignores
// such a write, the dump would write a bit of the variable).
std::string array_index(dump& d, ivl_signal_t sig, ivl_expr_t idx, bool with_prefix);
std::string bit_index(dump& d, ivl_statement_t s, ivl_signal_t sig, ivl_expr_t off, bool with_prefix);

// Writes the three lines of a condition: the comparison line ("G" for >=,
// "e" for ==, else "!=", "<", ">", "<=") and the two operand lines.
void put_condition(dump& d, ivl_expr_t cond);

// The range text of a vector, "[msb:lsb]" ("[0:0]" for a scalar).
std::string range_text(ivl_signal_t sig);

// ---- statements (statements.cpp) ----------------------------------------------

// Writes the lines of one statement (and everything inside it).
void put_statement(dump& d, ivl_statement_t s);
