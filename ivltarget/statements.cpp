// Statements of the process and of task bodies as dump lines.
#include "dump.h"

#include <string>
#include <vector>

static bool is_arith(char op)
{
	return op == '+' || op == '-' || op == '*';
}

// What an expression that is not one of +, - and * of two operands is.
static std::string expression_kind(ivl_expr_t e)
{
	switch (ivl_expr_type(e)) {
	case IVL_EX_BINARY: {
		char op = ivl_expr_opcode(e);
		switch (op) {
		case '/': return "operator '/'";
		case '%': return "operator '%'";
		case '&': return "operator '&'";
		case '|': return "operator '|'";
		case '^': return "operator '^'";
		case 'l': return "operator '<<'";
		case 'r': return "operator '>>'";
		case 'R': return "operator '>>>'";
		case 'p': return "operator '**'";
		case 'a': return "operator '&&'";
		case 'o': return "operator '||'";
		default: return "a comparison or logic operator";
		}
	}
	case IVL_EX_UNARY: return std::string("unary operator '") + ivl_expr_opcode(e) + "'";
	case IVL_EX_TERNARY: return "operator '?:'";
	case IVL_EX_CONCAT: return "a concatenation";
	case IVL_EX_SFUNC: return std::string("system function ") + ivl_expr_name(e);
	case IVL_EX_REALNUM: return "a real constant";
	case IVL_EX_STRING: return "a string";
	default: return "this expression";
	}
}

// "name[", the index and "]"; nothing when the index is empty (refused).
static bool put_indexed(dump& d, const std::string& name, const std::string& index)
{
	if (index.empty())
		return false;
	put_line(d, name + "[");
	put_line(d, index);
	put_line(d, "]");
	return true;
}

// The target line(s) of an assignment: the bare name, or for an array word
// or a bit select "name[", the index as a hierarchical name, and "]".
static bool put_target(dump& d, ivl_statement_t s)
{
	if (ivl_stmt_lvals(s) != 1) {
		refuse_stmt(d, s, "a concatenation as target is not supported");
		return false;
	}
	ivl_lval_t lv = ivl_stmt_lval(s, 0);
	ivl_signal_t sig = ivl_lval_sig(lv);
	if (ivl_lval_nest(lv) || !sig) {
		refuse_stmt(d, s, "this target is not supported");
		return false;
	}
	if (!checked_target(d, sig, ivl_stmt_file(s), ivl_stmt_lineno(s)))
		return false;
	std::string name = ivl_signal_basename(sig);
	ivl_expr_t off = ivl_lval_part_off(lv);
	if (ivl_signal_dimensions(sig) > 0) {
		if (!ivl_lval_idx(lv)) {
			refuse_stmt(d, s, "a whole array as target is not supported");
			return false;
		}
		if (off || ivl_lval_width(lv) != ivl_signal_width(sig)) {
			refuse_stmt(d, s, "a select of an array word as target is not supported");
			return false;
		}
		return put_indexed(d, name, array_index(d, sig, ivl_lval_idx(lv), true));
	}
	if (off) {
		if (ivl_lval_width(lv) != 1) {
			refuse_stmt(d, s, std::string("a part select of '") + name +
			            "' as target is not supported (a bit select is)");
			return false;
		}
		return put_indexed(d, name, bit_index(d, s, sig, off, true));
	}
	put_line(d, name);
	return true;
}

// The reader goes back to the line after the only operand of a one-operand
// operation and takes the select's first line as the second operand.
#define ONE_OPERAND_SELECT " is not supported: druv would read its bound as a second operand"

static bool has_select(ivl_expr_t e)
{
	ivl_expr_t u = unpadded(e);
	return u && ivl_expr_type(u) == IVL_EX_SELECT;
}

// Called function: "f@<module>.<name>", then the arguments (selects allowed
// on the first two only).
static void put_call_of_function(dump& d, ivl_expr_t e)
{
	ivl_scope_t f = ivl_expr_def(e);
	unsigned n = ivl_expr_parms(e);
	const char* name = ivl_scope_basename(f);
	if (ivl_scope_parent(f) != d.mod) {
		refuse_expr(d, e, std::string("function '") + name + "' is not a function of the module");
		return;
	}
	ivl_scope_t t = task_named_in(d, name, nullptr);
	if (t) {
		refuse_expr(d, e, std::string("function name '") + name + "' contains the name of task '" +
		            ivl_scope_basename(t) + "', so druv would read its calls as calls of that task");
		return;
	}
	if (n == 0) {
		refuse_expr(d, e, std::string("function '") + name + "' without arguments is not supported");
		return;
	}
	if (n == 1 && d.in_task) {
		refuse_expr(d, e, std::string("a one-argument function call ('") + name +
		            "') inside a task is not supported: druv reads two operands there");
		return;
	}
	if (n == 1 && has_select(ivl_expr_parm(e, 0))) {
		refuse_expr(d, e, std::string("a select on the only argument of '") + name + "'" + ONE_OPERAND_SELECT);
		return;
	}
	for (unsigned i = 0; i < n; i++) {
		if (!is_leaf(ivl_expr_parm(e, i))) {
			refuse_expr(d, ivl_expr_parm(e, i), std::string("argument ") + std::to_string(i + 1) +
			            " of '" + name + "' must be a variable, a constant or a select");
			return;
		}
	}
	put_line(d, "f@" + d.modname + "." + name);
	for (unsigned i = 0; i < n; i++)
		put_operand(d, ivl_expr_parm(e, i), i < 2, "in the third or a later argument");
}

static void put_assign(dump& d, ivl_statement_t s)
{
	if (ivl_stmt_opcode(s) != 0) {
		refuse_stmt(d, s, "a compound assignment is not supported");
		return;
	}
	if (ivl_stmt_delay_expr(s)) {
		refuse_stmt(d, s, "a delay or event control inside the body is not supported");
		return;
	}
	ivl_expr_t rv = unpadded(ivl_stmt_rval(s));
	// Check the source before writing anything.
	std::string what;
	switch (ivl_expr_type(rv)) {
	case IVL_EX_SIGNAL:
	case IVL_EX_NUMBER:
	case IVL_EX_UFUNC:
		break;
	case IVL_EX_SELECT:
		if (!is_leaf(rv))
			what = "this select";
		break;
	case IVL_EX_BINARY:
		if (!is_arith(ivl_expr_opcode(rv)))
			what = expression_kind(rv);
		else if (!is_leaf(ivl_expr_oper1(rv)) || !is_leaf(ivl_expr_oper2(rv))) {
			refuse_stmt(d, s, "only one operation per assignment is supported: assign the inner result to a variable first");
			return;
		}
		break;
	case IVL_EX_UNARY:
		if (ivl_expr_opcode(rv) != '-')
			what = expression_kind(rv);
		else if (d.in_task) {
			refuse_stmt(d, s, "a one-operand operation inside a task is not supported: druv reads two operands there");
			return;
		} else if (!is_leaf(ivl_expr_oper1(rv))) {
			refuse_stmt(d, s, "only one operation per assignment is supported: assign the inner result to a variable first");
			return;
		} else if (has_select(ivl_expr_oper1(rv))) {
			refuse_stmt(d, s, std::string("a select on the operand of a one-operand operation") + ONE_OPERAND_SELECT);
			return;
		}
		break;
	default:
		what = expression_kind(rv);
	}
	if (!what.empty()) {
		refuse_stmt(d, s, what + " is not supported (only +, - and * and function calls)");
		return;
	}

	put_line(d, "#assign");
	if (!put_target(d, s))
		return;
	switch (ivl_expr_type(rv)) {
	case IVL_EX_BINARY:
		put_line(d, std::string(1, ivl_expr_opcode(rv)));
		put_operand(d, ivl_expr_oper1(rv), true, "in an operation");
		put_operand(d, ivl_expr_oper2(rv), true, "in an operation");
		break;
	case IVL_EX_UNARY:
		put_line(d, "-");
		put_operand(d, ivl_expr_oper1(rv), true, "in an operation");
		break;
	case IVL_EX_UFUNC:
		put_call_of_function(d, rv);
		break;
	default:
		put_operand(d, ivl_stmt_rval(s), true, "as a source");
	}
	put_line(d, "#end");
}

// ---- task calls ------------------------------------------------------------------
//
// The compiler elaborates a call t(a, b, x) as a block: the inputs assigned
// to the task's ports, the call itself, the outputs assigned from its ports
// (for an automatic task between the allocation and the release of its
// variables).

static bool is_alloc(ivl_statement_t s)
{
	return ivl_statement_type(s) == IVL_ST_ALLOC || ivl_statement_type(s) == IVL_ST_FREE;
}

static ivl_statement_t call_in_block(ivl_statement_t s)
{
	if (ivl_statement_type(s) != IVL_ST_BLOCK || ivl_stmt_block_scope(s))
		return nullptr;
	ivl_statement_t call = nullptr;
	for (unsigned i = 0; i < ivl_stmt_block_count(s); i++) {
		ivl_statement_t c = ivl_stmt_block_stmt(s, i);
		if (ivl_statement_type(c) == IVL_ST_UTASK) {
			if (call)
				return nullptr;
			call = c;
		} else if (ivl_statement_type(c) != IVL_ST_ASSIGN && !is_alloc(c))
			return nullptr;
	}
	if (!call)
		return nullptr;
	ivl_scope_t t = ivl_stmt_call(call);
	bool after = false;
	for (unsigned i = 0; i < ivl_stmt_block_count(s); i++) {
		ivl_statement_t c = ivl_stmt_block_stmt(s, i);
		if (c == call) {
			after = true;
			continue;
		}
		if (is_alloc(c))
			continue;
		if (ivl_stmt_lvals(c) != 1)
			return nullptr;
		if (!after && ivl_signal_scope(ivl_lval_sig(ivl_stmt_lval(c, 0))) != t)
			return nullptr;
		ivl_expr_t rv = unpadded(ivl_stmt_rval(c));
		if (after && (ivl_expr_type(rv) != IVL_EX_SIGNAL || ivl_signal_scope(ivl_expr_signal(rv)) != t))
			return nullptr;
	}
	return call;
}

// The argument statement of port p: the assignment to it (input) or from it
// (output) in the call block.
static ivl_statement_t argument_of(ivl_statement_t block, ivl_signal_t p, bool input)
{
	if (!block)
		return nullptr;
	for (unsigned i = 0; i < ivl_stmt_block_count(block); i++) {
		ivl_statement_t c = ivl_stmt_block_stmt(block, i);
		if (ivl_statement_type(c) != IVL_ST_ASSIGN)
			continue;
		if (input && ivl_lval_sig(ivl_stmt_lval(c, 0)) == p)
			return c;
		ivl_expr_t rv = unpadded(ivl_stmt_rval(c));
		if (!input && ivl_expr_type(rv) == IVL_EX_SIGNAL && ivl_expr_signal(rv) == p)
			return c;
	}
	return nullptr;
}

// A call: ".<task>." as target line; per input its value, the port and
// "input" (a "," before every input after the first); per output its
// value, the port, "output" and a "," (the last output's "," is the
// "#end" that closes the call).
static void put_task_call(dump& d, ivl_statement_t block, ivl_statement_t call)
{
	ivl_scope_t t = ivl_stmt_call(call);
	const char* tname = ivl_scope_basename(t);
	if (d.in_task) {
		refuse_stmt(d, call, std::string("a task call ('") + tname + "') inside a task is not supported");
		return;
	}
	if (ivl_scope_parent(t) != d.mod) {
		refuse_stmt(d, call, std::string("task '") + tname + "' is not a task of the module");
		return;
	}
	if (ivl_scope_ports(t) == 0)
		return; // refused where the task is declared
	std::vector<std::string> ins, outs;
	bool ok = true;
	for (unsigned i = 0; i < ivl_scope_ports(t); i++) {
		ivl_signal_t p = ivl_scope_port(t, i);
		ivl_signal_port_t dir = ivl_signal_port(p);
		std::string formal = std::string(tname) + "." + ivl_signal_basename(p);
		if (dir == IVL_SIP_INPUT || dir == IVL_SIP_INOUT) {
			ivl_statement_t a = argument_of(block, p, true);
			if (!a) {
				refuse_stmt(d, call, std::string("input '") + ivl_signal_basename(p) + "' of task '" + tname + "' has no argument");
				ok = false;
				continue;
			}
			ivl_expr_t rv = ivl_stmt_rval(a);
			if (!is_leaf(rv) || ivl_expr_type(unpadded(rv)) == IVL_EX_SELECT) {
				refuse_stmt(d, a, std::string("argument for input '") + ivl_signal_basename(p) + "' of task '" + tname +
				            "' must be a variable or a constant");
				ok = false;
				continue;
			}
			std::string v = operand_text(d, rv, "as a task argument");
			if (v.empty())
				ok = false;
			ins.push_back(v);
			ins.push_back(formal);
			ins.push_back("input");
		}
		if (dir == IVL_SIP_OUTPUT || dir == IVL_SIP_INOUT) {
			ivl_statement_t a = argument_of(block, p, false);
			if (!a) {
				refuse_stmt(d, call, std::string("output '") + ivl_signal_basename(p) + "' of task '" + tname + "' has no argument");
				ok = false;
				continue;
			}
			ivl_lval_t lv = ivl_stmt_lval(a, 0);
			ivl_signal_t sig = ivl_lval_sig(lv);
			if (ivl_lval_part_off(lv) || ivl_lval_idx(lv) || ivl_lval_nest(lv) || ivl_signal_dimensions(sig) > 0) {
				refuse_stmt(d, a, std::string("argument for output '") + ivl_signal_basename(p) + "' of task '" + tname +
				            "' must be a variable");
				ok = false;
				continue;
			}
			if (!checked_target(d, sig, ivl_stmt_file(a), ivl_stmt_lineno(a))) {
				ok = false;
				continue;
			}
			outs.push_back(scope_prefix(d, sig) + "." + ivl_signal_basename(sig));
			outs.push_back(formal);
			outs.push_back("output");
		}
	}
	if (!ok)
		return;
	put_line(d, "#assign");
	put_line(d, std::string(".") + tname + ".");
	for (size_t i = 0; i < ins.size(); i += 3) {
		if (i > 0)
			put_line(d, ",");
		put_line(d, ins[i]);
		put_line(d, ins[i + 1]);
		put_line(d, ins[i + 2]);
	}
	for (size_t i = 0; i < outs.size(); i += 3) {
		put_line(d, outs[i]);
		put_line(d, outs[i + 1]);
		put_line(d, outs[i + 2]);
		if (i + 3 < outs.size())
			put_line(d, ",");
	}
	put_line(d, "#end");
}

// ---- control statements --------------------------------------------------------

// A case as the chain of ifs it means: "if (expr == label1) item1 else if
// (expr == label2) item2 ... else default", one comparison for each label
// (druv reads one comparison of a "#case" and cannot tell its items apart).
// The default stands last whatever its place among the items; without one,
// the last if has an empty else, so that no item runs when no label
// matches.  An item with several labels is written once for each.
static void put_case_chain(dump& d, const std::string& expr, const std::vector<std::string>& labels,
                           const std::vector<ivl_statement_t>& items, size_t k, ivl_statement_t dflt)
{
	put_line(d, "#if");
	put_line(d, "e");
	put_line(d, expr);
	put_line(d, labels[k]);
	put_statement(d, items[k]);
	put_line(d, "#else");
	if (k + 1 < labels.size())
		put_case_chain(d, expr, labels, items, k + 1, dflt);
	else
		put_statement(d, dflt);
	put_line(d, "#endif");
}

static void put_case(dump& d, ivl_statement_t s)
{
	unsigned n = ivl_stmt_case_count(s);
	std::vector<std::string> labels;
	std::vector<ivl_statement_t> items;
	ivl_statement_t dflt = nullptr;
	int errors = d.errors;
	std::string expr = operand_text(d, ivl_stmt_cond_expr(s), "as a case expression");
	for (unsigned i = 0; i < n; i++) {
		ivl_expr_t label = ivl_stmt_case_expr(s, i);
		if (!label) {
			dflt = ivl_stmt_case_stmt(s, i);
			continue;
		}
		labels.push_back(operand_text(d, label, "as a case label"));
		items.push_back(ivl_stmt_case_stmt(s, i));
	}
	if (labels.empty()) {
		refuse_stmt(d, s, "a case without labels is not supported");
		return;
	}
	if (d.errors != errors)
		return;
	put_case_chain(d, expr, labels, items, 0, dflt);
}

// Why a statement that put_statement does not write is refused.
static std::string unsupported_statement(ivl_statement_t s)
{
	switch (ivl_statement_type(s)) {
	case IVL_ST_ASSIGN_NB: return "a non-blocking assignment (<=) is not supported: use a blocking assignment (=)";
	case IVL_ST_DELAY:
	case IVL_ST_DELAYX: return "a delay inside the body is not supported";
	case IVL_ST_WAIT: return "an event control inside the body is not supported";
	case IVL_ST_STASK: return std::string("system task ") + ivl_stmt_name(s) + " is not supported in the design module";
	case IVL_ST_CASEX:
	case IVL_ST_CASEZ:
	case IVL_ST_CASER: return "casex, casez and real case statements are not supported";
	case IVL_ST_FORK_JOIN_ANY:
	case IVL_ST_FORK_JOIN_NONE: return "fork with join_any or join_none is not supported";
	case IVL_ST_REPEAT: return "repeat is not supported: use while or for";
	case IVL_ST_FOREVER: return "forever is not supported: use while or for";
	case IVL_ST_DO_WHILE: return "do-while is not supported: use while or for";
	case IVL_ST_DISABLE: return "disable is not supported";
	default: return "this statement is not supported";
	}
}

void put_statement(dump& d, ivl_statement_t s)
{
	if (!s)
		return;
	switch (ivl_statement_type(s)) {
	case IVL_ST_NOOP:
		return;
	case IVL_ST_ASSIGN:
		put_assign(d, s);
		return;
	case IVL_ST_BLOCK: {
		ivl_statement_t call = call_in_block(s);
		if (call) {
			put_task_call(d, s, call);
			return;
		}
		put_line(d, "#begin");
		for (unsigned i = 0; i < ivl_stmt_block_count(s); i++)
			put_statement(d, ivl_stmt_block_stmt(s, i));
		put_line(d, "#end");
		return;
	}
	case IVL_ST_UTASK:
		put_task_call(d, nullptr, s);
		return;
	case IVL_ST_FORK:
		put_line(d, "#fork");
		for (unsigned i = 0; i < ivl_stmt_block_count(s); i++) {
			if (i > 0)
				put_line(d, "#fkbranch");
			put_statement(d, ivl_stmt_block_stmt(s, i));
		}
		put_line(d, "#join");
		return;
	case IVL_ST_CONDIT:
		put_line(d, "#if");
		put_condition(d, ivl_stmt_cond_expr(s));
		put_statement(d, ivl_stmt_cond_true(s));
		if (ivl_stmt_cond_false(s)) {
			put_line(d, "#else");
			put_statement(d, ivl_stmt_cond_false(s));
		}
		put_line(d, "#endif");
		return;
	case IVL_ST_CASE:
		put_case(d, s);
		return;
	case IVL_ST_WHILE:
		put_line(d, "#while");
		put_line(d, "while");
		put_condition(d, ivl_stmt_cond_expr(s));
		put_statement(d, ivl_stmt_sub_stmt(s));
		put_line(d, "#endwhile");
		return;
	default:
		refuse_stmt(d, s, unsupported_statement(s));
		return;
	}
}
