// Operands, constants, indices and conditions as dump lines.
#include "dump.h"

#include <cstdint>

ivl_expr_t unpadded(ivl_expr_t e)
{
	while (e && ivl_expr_type(e) == IVL_EX_SELECT && !ivl_expr_oper2(e))
		e = ivl_expr_oper1(e);
	return e;
}

bool sign_extended(ivl_expr_t e)
{
	while (e && ivl_expr_type(e) == IVL_EX_SELECT && !ivl_expr_oper2(e)) {
		ivl_expr_t inner = ivl_expr_oper1(e);
		if (inner && ivl_expr_signed(e) && ivl_expr_signed(inner) && ivl_expr_width(inner) < ivl_expr_width(e))
			return true;
		e = inner;
	}
	return false;
}

// Refuses an operand that the compiler widens with its sign: the dump has
// no signed values, so druv would fill the upper bits with zeros.
static bool refused_signed(dump& d, ivl_expr_t e)
{
	if (!sign_extended(e))
		return false;
	ivl_expr_t u = unpadded(e);
	std::string what = u && ivl_expr_type(u) == IVL_EX_SIGNAL
	                       ? std::string("signed operand '") + ivl_signal_basename(ivl_expr_signal(u)) + "'"
	                       : std::string("a signed operand");
	refuse_expr(d, u ? u : e, what + " widened with its sign is not supported: druv reads every value as unsigned");
	return true;
}

static bool is_vector_select(ivl_expr_t e)
{
	if (ivl_expr_type(e) != IVL_EX_SELECT || !ivl_expr_oper2(e))
		return false;
	ivl_expr_t of = unpadded(ivl_expr_oper1(e));
	return of && ivl_expr_type(of) == IVL_EX_SIGNAL;
}

bool is_leaf(ivl_expr_t e)
{
	e = unpadded(e);
	if (!e)
		return false;
	switch (ivl_expr_type(e)) {
	case IVL_EX_SIGNAL:
	case IVL_EX_NUMBER:
		return true;
	case IVL_EX_SELECT:
		return is_vector_select(e);
	default:
		return false;
	}
}

std::string range_text(ivl_signal_t sig)
{
	if (ivl_signal_packed_dimensions(sig) == 0)
		return "[0:0]";
	std::string range = "[";
	range += std::to_string(ivl_signal_packed_msb(sig, 0));
	range += ':';
	range += std::to_string(ivl_signal_packed_lsb(sig, 0));
	range += ']';
	return range;
}

std::string scope_prefix(const dump& d, ivl_signal_t sig)
{
	if ((d.in_task || d.in_function) && ivl_signal_scope(sig) == d.body)
		return ivl_scope_basename(d.body);
	return d.modname;
}

// The value of a constant; false when it has x or z bits or more than 64
// significant bits.
static bool constant_value(ivl_expr_t e, uint64_t& v)
{
	const char* bits = ivl_expr_bits(e);
	unsigned w = ivl_expr_width(e);
	v = 0;
	for (unsigned i = 0; i < w; i++) {
		if (bits[i] != '0' && bits[i] != '1')
			return false;
		if (bits[i] == '1') {
			if (i >= 64)
				return false;
			v |= uint64_t(1) << i;
		}
	}
	return true;
}

std::string constant_text(dump& d, ivl_expr_t e)
{
	uint64_t v;
	if (!constant_value(e, v)) {
		refuse_expr(d, e, "constant with x or z bits, or wider than 64 bits, is not supported");
		return "";
	}
	return std::to_string(v);
}

// The name of an index variable: "<scope>.<name>" or the bare name.
static std::string index_name(dump& d, ivl_expr_t e, bool with_prefix)
{
	ivl_signal_t sig = ivl_expr_signal(e);
	if (ivl_signal_dimensions(sig) > 0) {
		refuse_expr(d, e, "an array word as an index is not supported");
		return "";
	}
	if (!checked_variable(d, sig, ivl_expr_file(e), ivl_expr_lineno(e)))
		return "";
	std::string name = ivl_signal_basename(sig);
	return with_prefix ? scope_prefix(d, sig) + "." + name : name;
}

// A variable index that the compiler normalised by subtracting base: the
// index variable when idx is that variable (base 0) or variable - base.
static ivl_expr_t index_variable(ivl_expr_t idx, long base)
{
	idx = unpadded(idx);
	if (ivl_expr_type(idx) == IVL_EX_SIGNAL && !ivl_expr_oper1(idx))
		return base == 0 ? idx : nullptr;
	if (ivl_expr_type(idx) == IVL_EX_BINARY && ivl_expr_opcode(idx) == '-') {
		ivl_expr_t a = unpadded(ivl_expr_oper1(idx));
		ivl_expr_t b = unpadded(ivl_expr_oper2(idx));
		uint64_t v;
		if (a && b && ivl_expr_type(a) == IVL_EX_SIGNAL && !ivl_expr_oper1(a) &&
		    ivl_expr_type(b) == IVL_EX_NUMBER && constant_value(b, v) && (long)v == base)
			return a;
	}
	return nullptr;
}

std::string array_index(dump& d, ivl_signal_t sig, ivl_expr_t idx, bool with_prefix)
{
	long base = ivl_signal_array_base(sig);
	ivl_expr_t e = unpadded(idx);
	uint64_t v;
	if (e && ivl_expr_type(e) == IVL_EX_NUMBER && constant_value(e, v))
		return std::to_string((long)v + base);
	ivl_expr_t var = index_variable(idx, base);
	if (var)
		return index_name(d, var, with_prefix);
	refuse_expr(d, idx, std::string("index of array '") + ivl_signal_basename(sig) +
	            "' must be a variable or a constant");
	return "";
}

// The value of a constant offset of a select, sign-extended when the
// constant is signed (the compiler gives a position below the range a
// negative offset); false when it has x or z bits or lies beyond 2^62 either
// way (no vector is that wide, and sums with a bound cannot overflow).
static bool offset_value(ivl_expr_t e, long& v)
{
	const char* bits = ivl_expr_bits(e);
	unsigned w = ivl_expr_width(e);
	if (w == 0)
		return false;
	bool negative = ivl_expr_signed(e) && bits[w - 1] == '1';
	uint64_t u = 0;
	for (unsigned i = 0; i < w; i++) {
		if (bits[i] != '0' && bits[i] != '1')
			return false;
		if (i >= 62 && bits[i] != (negative ? '1' : '0'))
			return false;
		if (i < 62 && bits[i] == '1')
			u |= uint64_t(1) << i;
	}
	unsigned top = w < 62 ? w : 62;
	v = negative ? (long)u - ((long)1 << top) : (long)u;
	return true;
}

// 1 when the positions a and b lie within the declared
// range of sig.
static bool within_range(ivl_signal_t sig, long a, long b)
{
	long msb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_msb(sig, 0) : 0;
	long lsb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_lsb(sig, 0) : 0;
	long low = msb < lsb ? msb : lsb, high = msb < lsb ? lsb : msb;
	return a >= low && a <= high && b >= low && b <= high;
}

std::string bit_index(dump& d, ivl_statement_t s, ivl_signal_t sig, ivl_expr_t off, bool with_prefix)
{
	long msb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_msb(sig, 0) : 0;
	long lsb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_lsb(sig, 0) : 0;
	ivl_expr_t e = unpadded(off);
	long v;
	if (e && ivl_expr_type(e) == IVL_EX_NUMBER) {
		// A bit outside the range is not written at all (Verilog ignores
		// the write); the dump would name a bit of the variable.
		long bit = 0;
		if (offset_value(e, v))
			bit = msb >= lsb ? lsb + v : lsb - v;
		if (!offset_value(e, v) || !within_range(sig, bit, bit)) {
			refuse_stmt(d, s, std::string("a constant bit select of '") + ivl_signal_basename(sig) +
			            "' outside its range " + range_text(sig) + " is not supported");
			return "";
		}
		return std::to_string(bit);
	}
	ivl_expr_t var = msb >= lsb ? index_variable(off, lsb) : nullptr;
	if (var)
		return index_name(d, var, with_prefix);
	refuse_stmt(d, s, std::string("bit select of '") + ivl_signal_basename(sig) +
	            "' must use a variable or a constant index (on a vector declared [msb:lsb])");
	return "";
}

// A variable or array word operand without select.
static std::string variable_text(dump& d, ivl_expr_t e)
{
	ivl_signal_t sig = ivl_expr_signal(e);
	if (!checked_variable(d, sig, ivl_expr_file(e), ivl_expr_lineno(e)))
		return "";
	std::string text = scope_prefix(d, sig) + "." + ivl_signal_basename(sig);
	if (ivl_signal_dimensions(sig) == 0)
		return text;
	if (!ivl_expr_oper1(e)) {
		refuse_expr(d, e, std::string("a whole array ('") + ivl_signal_basename(sig) +
		            "') as an operand is not supported");
		return "";
	}
	std::string index = array_index(d, sig, ivl_expr_oper1(e), false);
	if (index.empty())
		return "";
	return text + "[" + index + "]";
}

std::string operand_text(dump& d, ivl_expr_t e, const char* where)
{
	if (refused_signed(d, e))
		return "";
	ivl_expr_t u = unpadded(e);
	if (u && ivl_expr_type(u) == IVL_EX_SIGNAL)
		return variable_text(d, u);
	if (u && ivl_expr_type(u) == IVL_EX_NUMBER)
		return constant_text(d, u);
	if (u && is_vector_select(u))
		refuse_expr(d, u, std::string("a bit or part select ") + where + " is not supported");
	else
		refuse_expr(d, e, std::string("only a variable or a constant is supported ") + where);
	return "";
}

void put_operand(dump& d, ivl_expr_t e, bool with_select, const char* where)
{
	if (refused_signed(d, e))
		return;
	ivl_expr_t u = unpadded(e);
	if (!with_select || !u || !is_vector_select(u)) {
		std::string text = operand_text(d, e, where);
		if (!text.empty())
			put_line(d, text);
		return;
	}
	ivl_expr_t of = unpadded(ivl_expr_oper1(u));
	ivl_signal_t sig = ivl_expr_signal(of);
	if (ivl_signal_dimensions(sig) > 0) {
		refuse_expr(d, u, "a bit or part select of an array word is not supported");
		return;
	}
	ivl_expr_t base = unpadded(ivl_expr_oper2(u));
	long b;
	if (!base || ivl_expr_type(base) != IVL_EX_NUMBER || ivl_expr_sel_type(u) != IVL_SEL_OTHER ||
	    !offset_value(base, b)) {
		refuse_expr(d, u, std::string("select of '") + ivl_signal_basename(sig) +
		            "' must have constant bounds");
		return;
	}
	if (!checked_variable(d, sig, ivl_expr_file(u), ivl_expr_lineno(u)))
		return;
	if (!checked_select(d, sig, ivl_expr_file(u), ivl_expr_lineno(u)))
		return;
	long msb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_msb(sig, 0) : 0;
	long lsb = ivl_signal_packed_dimensions(sig) ? ivl_signal_packed_lsb(sig, 0) : 0;
	long w = ivl_expr_width(u);
	long hi, lo;
	if (msb >= lsb) {
		lo = lsb + b;
		hi = lo + w - 1;
	} else {
		lo = lsb - b;
		hi = lo - w + 1;
	}
	// Bits outside the range read as x, which the nets cannot carry.
	if (!within_range(sig, lo, hi)) {
		refuse_expr(d, u, std::string("select [") + std::to_string(hi) + ":" + std::to_string(lo) + "] of '" +
		            ivl_signal_basename(sig) + "' reaches outside its range " + range_text(sig) +
		            ", which is not supported");
		return;
	}
	put_line(d, scope_prefix(d, sig) + "." + ivl_signal_basename(sig));
	put_line(d, ".amsb=" + std::to_string(hi));
	put_line(d, ".alsb=" + std::to_string(lo));
}

void put_condition(dump& d, ivl_expr_t cond)
{
	ivl_expr_t c = unpadded(cond);
	const char* line = nullptr;
	if (c && ivl_expr_type(c) == IVL_EX_BINARY) {
		switch (ivl_expr_opcode(c)) {
		case 'G': line = "G"; break;
		case 'e': line = "e"; break;
		case 'n': line = "!="; break;
		case '<': line = "<"; break;
		case '>': line = ">"; break;
		case 'L': line = "<="; break;
		default: break;
		}
	}
	if (!line) {
		refuse_expr(d, cond, "condition must be one comparison (>=, ==, !=, <, >, <=) of two operands");
		return;
	}
	put_line(d, line);
	put_operand(d, ivl_expr_oper1(c), false, "in a condition");
	put_operand(d, ivl_expr_oper2(c), false, "in a condition");
}
