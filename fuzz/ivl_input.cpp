#include "ivl_input.h"

#include "tools/gen/gen.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace ivl_input {

namespace {

// The design's lines; the edits work on them.
using lines = std::vector<std::string>;

// A closing newline makes no extra empty line, but an empty line inside the text is kept.
lines split(const std::string& text)
{
	lines l;
	size_t at = 0;
	while (at < text.size()) {
		size_t nl = text.find('\n', at);
		if (nl == std::string::npos)
			nl = text.size();
		l.push_back(text.substr(at, nl - at));
		at = nl + 1;
	}
	return l;
}

// The last line gets a newline as well, so split gives the same lines back as long as none of them
// holds a newline itself.
std::string join(const lines& l)
{
	std::string t;
	for (const std::string& s : l)
		t += s + "\n";
	return t;
}

bool ident_start(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A $ may continue a name but not start one: a$b is one name, while $time is left to the
// system-name case in tokens.
bool ident_char(char c)
{
	return ident_start(c) || (c >= '0' && c <= '9') || c == '$';
}

bool digit(char c)
{
	return c >= '0' && c <= '9';
}

// ---- tokens of the whole text --------------------------------------------------

enum token_kind { IDENT, NUMBER, OPERATOR, RANGE };

// A place in the scanned text, not a copy of it; once that text is edited the offsets no longer
// fit and it has to be scanned again.
struct token {
	size_t at;
	size_t len;
};

// Words that the renaming edit leaves alone. A word missing here, such as wait or specify, counts
// as an identifier and can be renamed.
const char* const KEYWORDS[] = {
    "module", "endmodule", "input", "output", "inout", "reg", "wire", "integer", "real", "always", "initial",
    "begin", "end", "fork", "join", "if", "else", "while", "for", "case", "casex", "casez", "endcase",
    "default", "task", "endtask", "function", "endfunction", "or", "posedge", "negedge", "assign",
    "repeat", "forever", "disable", "signed", "automatic", "parameter", "localparam", "genvar",
    "generate", "endgenerate", "event", "tri", "and"};

bool is_keyword(const std::string& w)
{
	for (const char* k : KEYWORDS)
		if (w == k)
			return true;
	return false;
}

// The scan takes the first match, so <= and >= must stand before < and >, or they would be found
// as the shorter operator.
const char* const OPERATORS[] = {"==", "!=", "<=", ">=", "+", "-", "*", "<", ">"};

// The tokens of one kind, in text order; comments are skipped.
std::vector<token> tokens(const std::string& t, token_kind kind)
{
	std::vector<token> found;
	size_t i = 0;
	while (i < t.size()) {
		char c = t[i];
		if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
			while (i < t.size() && t[i] != '\n')
				i++;
		} else if (ident_start(c) || c == '$' || c == '\\') {
			// Escaped names (up to a blank or newline) and system names are stepped over whole, so
			// that no part of them is taken for a token.
			size_t s = i++;
			if (c == '\\')
				while (i < t.size() && t[i] != ' ' && t[i] != '\n')
					i++;
			else
				while (i < t.size() && ident_char(t[i]))
					i++;
			if (kind == IDENT && c != '$' && c != '\\' && !is_keyword(t.substr(s, i - s)))
				found.push_back({s, i - s});
		} else if (c == '[' && kind == RANGE) {
			// A range needs a colon before the closing bracket, and both on one line: [7:0]
			// counts, [ka] does not. A missing colon gives npos, which fails the test; a missing
			// newline gives npos, which passes it.
			size_t e = t.find(']', i);
			if (e != std::string::npos && t.find(':', i) < e && t.find('\n', i) > e)
				found.push_back({i, e + 1 - i});
			i++;
		} else if (digit(c)) {
			// Base and digits belong to the number, so 8'hff is one token; a point does not, so
			// 1.5 is two numbers, 1 and 5.
			size_t s = i;
			while (i < t.size() && (ident_char(t[i]) || t[i] == '\''))
				i++;
			if (kind == NUMBER)
				found.push_back({s, i - s});
		} else {
			size_t n = 0;
			for (const char* op : OPERATORS)
				if (t.compare(i, std::strlen(op), op) == 0) {
					n = std::strlen(op);
					break;
				}
			if (n > 0) {
				if (kind == OPERATOR)
					found.push_back({i, n});
				i += n;
			} else {
				i++;
			}
		}
	}
	return found;
}

// Replaces the a-th token of a kind (counted round) by text.
std::string replaced(const std::string& t, token_kind kind, unsigned a, const std::string& text)
{
	std::vector<token> tk = tokens(t, kind);
	if (tk.empty())
		return t;
	// With three tokens, a = 4 picks index 1. Case 5 of edit repeats this remainder to look at the
	// same token, so the two must agree.
	const token& k = tk[a % tk.size()];
	return t.substr(0, k.at) + text + t.substr(k.at + k.len);
}

// ---- what the edits put in ----------------------------------------------------------

const char* const RANGES[] = {"[0:0]", "[7:0]", "[0:7]", "[15:0]", "[63:0]", "[64:0]", "[127:0]", "[3:4]",
                              "[-1:0]", "[65535:0]", "[15:8]", "[1:1]", "[4095:0]", "[-4:-1]", ""};

// An entry takes the place of one operator: "? 1 :" turns ia + ib into ia ? 1 : ib.
const char* const NEW_OPERATORS[] = {"+",  "-",  "*",  "/",   "%",  "&",  "|",  "^",  "<<", ">>", ">>>",
                                     "**", "&&", "||", "==",  "!=", "<",  ">",  "<=", ">=", "===", "!==",
                                     "~^", "+-", "*-", "- -", "<<<", "+ ~", "? 1 :"};

// The decimal values step over the 64-bit limit: 18446744073709551615 is the largest that fits in
// 64 bits, and the next entry is one more.
const char* const NUMBERS[] = {"0",
                               "1",
                               "2",
                               "255",
                               "65535",
                               "4294967296",
                               "9223372036854775807",
                               "18446744073709551615",
                               "18446744073709551616",
                               "99999999999999999999",
                               "'bx",
                               "1'bz",
                               "8'hff",
                               "16'h8000",
                               "-1",
                               "64'hffffffffffffffff",
                               "65'h10000000000000000",
                               "3'b1x0",
                               "'d0",
                               "1.5",
                               "2'sb11",
                               "128'h1",
                               "0.0"};

const char* const BOUNDS[] = {"0", "1", "7", "8", "15", "63", "64", "65", "127", "4095"};

// Names the nets give their own elements, names that contain or end
// others, escaped and long names.
std::string new_name(unsigned b, const std::string& t)
{
	static const char* const NAMES[] = {"c1",   "d3",   "add",   "addc",  "sub1a", "mulm1", "cmpa", "o",
	                                    "d",    "v0",   "pv2",   "ddc4",  "input", "ta",    "fa",   "ya",
	                                    "a",    "ra",   "ka",    "a$b",   "_",     "ia",    "task", "cmp",
	                                    "yya",  "tax",  "fadd",  "subout", "outputx", "mul0b12"};
	const unsigned n = sizeof NAMES / sizeof NAMES[0];
	// b is one input byte: 0 to 29 pick from the 30 names, 30 gives the escaped name, 31 the long
	// one, and 32 to 255 a name already in the text, so that two things may come to share a name.
	if (b < n)
		return NAMES[b];
	// The blank at the end belongs to the replacement: it ends the escaped name, which would
	// otherwise run on into the characters that follow.
	if (b == n)
		return "\\e+s[c] ";
	if (b == n + 1)
		return std::string(10000, 'q');
	std::vector<token> ids = tokens(t, IDENT);
	if (ids.empty())
		return "x";
	const token& k = ids[b % ids.size()];
	return t.substr(k.at, k.len);
}

// An entry is inserted as a single line, so it must not hold a newline. A name used here is
// declared along with the statement only if it has a row in NEEDS.
const char* const STATEMENTS[] = {
    "ra = ia[3:0] + ib;",
    "ra = ia + ib[7:4];",
    "ra[3:0] = ia;",
    "ra[ka] = ia;",
    "ra[2] = ib;",
    "ra = -ia;",
    "ra = -ia[2:0];",
    "ra = ~ia;",
    "ra = ia / ib;",
    "ra = {ia, ib};",
    "{ra, rb} = ia;",
    "ra = ia ? ib : ic;",
    "ra = (ia + ib) * ic;",
    "ra <= ia;",
    "#1 ra = ia;",
    "ra = #1 ia;",
    "@(ia) ra = ib;",
    "$display(ra);",
    "ra = $random;",
    "ra = fa(ia, ib);",
    "ra = fa(ia[3:0], ib);",
    "ta(ia, ib, ra);",
    "ta(ia[1:0], ib, ra);",
    "ta(ia, ib, ra[2]);",
    "ta(ia + 1, ib, ra);",
    "ra = 'bx;",
    "ra = 16'hzzzz + ia;",
    "ra = 70'h3fffffffffffffffff;",
    "ra = ra;",
    "ka = ka - 1;",
    "disable blk;",
    "repeat (3) ra = ra + 1;",
    "forever ra = ra + 1;",
    "case (ra) 0: ra = 1; default: ra = 2; endcase",
    "casex (sa) 2'b1x: ra = ia; endcase",
    "case (sa + 1) 0: ra = ia; endcase",
    "case (sa) ka: ra = ia; 1, 2: rb = ib; endcase",
    "case (sa) default: ra = ia; endcase",
    "if (ia) ra = ib;",
    "if (ia + 1 < ib) ra = 1;",
    "if (ia[2:0] == ib) ra = 1;",
    "if (ma[ka] < ib) ra = 1;",
    "while (ia < ib[3:0]) ra = ra + 1;",
    "ma[ia] = ib;",
    "ra = ma[ka];",
    "ra = ma[ka - 1];",
    "ra = ma[ia + ib];",
    "ma[2] = 3;",
    "ra = ma;",
    "ra = ma[1][3:0];",
    "ra = ma[ka] + ma[2];",
    "ra = rv[3];",
    "ra = rv[ka];",
    "rv[ka] = ia;",
    "rv[3] = ia;",
    "ra = rv[2:1] + ia;",
    "ra = rv[1:2] - ia;",
    "ii = ii + 1;",
    "rr = 1.5;",
    "ra = ia * 1.5;",
    "ra = \"ab\";",
    "ra = ia + ib + ic;",
    "ra = ia == ib;",
    "ra = fa(ia);",
    "ra = fc(ia);",
    "ra = fc(ia[1:0]);",
    "ra = fd(ia, ib[3:0]);",
    "ra = fd(ia, ib + 1);",
    "ra = fe(ia, ib, ic);",
    "ra = fe(ia, ib[2:0], ic[3:1]);",
    "tc(ra, ia);",
    "td;",
    "tf(ia, ra);",
    "ra = ta.ha;",
    "ra = rs + ia;",
    "ra = ia[ka +: 2] + ib;",
    "ra = ia[ka];",
    "ra = ia[9] + ib;",
    "rw = rw + 1;",
    "ra = taskf(ia, ib);",
    "ra = add(ia, ib);",
    "wa = ia;",
    "ra = wa + ia;",
    "ra = ia - ia;",
    "ra = -5;",
    "ra = ia + -1;",
    "begin : blk ra = ia; end",
    "begin : blk reg [7:0] q; q = ia; ra = q; end",
    "fork ra = ia; join",
    "fork join",
    "begin end",
    "if (ia < ib) ; else ra = ib;",
    "while (ka < 1) ka = ka + 1;",
    "for (ka = 0; ka < 2; ka = ka + 1) ;",
    "-> ev;",
    "wait (ia) ra = ib;",
    "ra = ia + 1'bx;",
    "ra = ia * 18446744073709551615;",
    "ra = ia - 65'h1ffffffffffffffff;",
    "ya = ia;",
    "ra = $time;",
    "$finish;",
};

// The last entry closes the current module, declares sub and opens g0x, which the endmodule
// already in the text then closes. It is also the one entry that declares the sub instantiated by
// "sub u1(ia, ya);".
const char* const DECLARATIONS[] = {
    "reg [7:0] ma [0:3];",
    "reg [7:0] ma [3:0];",
    "reg [7:0] ma [2:5];",
    "reg [7:0] ma [0:1][0:1];",
    "reg [7:0] ma [-2:1];",
    "reg [0:7] rv;",
    "reg [8:1] rv;",
    "integer ii;",
    "real rr;",
    "reg signed [7:0] rs;",
    "wire [7:0] wa; assign wa = ia + ib;",
    "wire [7:0] wa = ia;",
    "assign ya = ia;",
    "wire wa; and g1(wa, ia[0], ib[0]);",
    "initial ra = 0;",
    "reg [15:0] ri = 5;",
    "always @(ia) ra = ib;",
    "function [7:0] fc; input [7:0] x; fc = x + 1; endfunction",
    "function [7:0] fd; input [7:0] x, y; begin if (x < y) fd = x; else fd = y; end endfunction",
    "function [7:0] fe; input [7:0] x, y, z; fe = x / y; endfunction",
    "function [7:0] taskf; input [7:0] x, y; taskf = x + y; endfunction",
    "function [7:0] add; input [7:0] x, y; add = x + y; endfunction",
    "function [7:0] fc; input [7:0] x; fc = fc(x); endfunction",
    "function automatic [7:0] fc; input [7:0] x; fc = x * 3; endfunction",
    "function real fc; input [7:0] x; fc = 1.5; endfunction",
    "task tc; inout [7:0] x; input [7:0] y; x = x + y; endtask",
    "task td; ra = ra + 1; endtask",
    "task automatic tf; input [7:0] x; output [7:0] z; z = x + 1; endtask",
    "task tf; input [7:0] x; output [7:0] z; begin : tb z = x; end endtask",
    "task tf; input [7:0] x; output [7:0] z; ta(x, x, z); endtask",
    "task tf; output [7:0] z; input [7:0] x; z = -x; endtask",
    "task tf; input [7:0] x; output [7:0] z; z = fc(x); endtask",
    "task ta; input [15:0] ga, gb; output [15:0] ha; ha = ga * gb; endtask",
    "parameter P = 4;",
    "localparam W = 8;",
    "genvar gi; generate for (gi = 0; gi < 2; gi = gi + 1) begin : gen reg q; end endgenerate",
    "event ev;",
    "sub u1(ia, ya);",
    "reg [7:0] \\esc+name ;",
    "reg [7:0] c1, d3, add1a, cmpx, o, v9;",
    "tri [7:0] tw;",
    "reg [64:0] rw;",
    "reg [100000:0] rw;",
    "supply0 gnd;",
    "specify endspecify",
    "endmodule module sub(a, b); input a; output b; reg b; always @(a) b = a; endmodule module g0x;",
};

// What the statements above read or call, with a declaration for each:
// a statement that names one the text does not declare (none of its lines
// holds the key) brings the declaration with it, so that iverilog gets
// the statement through to the module more often.
struct need {
	const char* name;
	// Searched for as plain text and free of what may vary: "] rv;" is found in both "reg [0:7]
	// rv;" and "reg [8:1] rv;". The row's own declaration must hold it too, or the next such
	// statement would declare the name again.
	const char* key;
	const char* declaration;
};

const need NEEDS[] = {
    {"ma", "] ma [", "reg [7:0] ma [0:3];"},
    {"rv", "] rv;", "reg [0:7] rv;"},
    {"ii", "integer ii;", "integer ii;"},
    {"rr", "real rr;", "real rr;"},
    {"rs", "] rs;", "reg signed [7:0] rs;"},
    {"rw", "] rw;", "reg [64:0] rw;"},
    {"wa", "] wa", "wire [7:0] wa = ia;"},
    {"fa", "] fa;", "function [15:0] fa; input [15:0] ma, mb; fa = ma + mb; endfunction"},
    {"fc", "] fc;", "function [7:0] fc; input [7:0] x; fc = x + 1; endfunction"},
    {"fd", "] fd;", "function [7:0] fd; input [7:0] x, y; fd = x - y; endfunction"},
    {"fe", "] fe;", "function [7:0] fe; input [7:0] x, y, z; fe = x * y; endfunction"},
    {"taskf", "] taskf;", "function [7:0] taskf; input [7:0] x, y; taskf = x + y; endfunction"},
    {"add", "] add;", "function [7:0] add; input [7:0] x, y; add = x + y; endfunction"},
    {"ta", "task ta;", "task ta; input [15:0] ga, gb; output [15:0] ha; ha = ga * gb; endtask"},
    {"tc", "task tc;", "task tc; inout [7:0] x; input [7:0] y; x = x + y; endtask"},
    {"td", "task td;", "task td; ra = ra + 1; endtask"},
    {"tf", "task tf;", "task tf; input [7:0] x; output [7:0] z; z = x + 1; endtask"},
    {"ev", "event ev;", "event ev;"},
};

// With header bit 2: the names of the edits' statements and wraps that
// the generator's designs declare and the examples do not, before the
// entries above they need (td's task names ra, wa's wire ia); a statement
// brings each that no other line names.
const need NAMED[] = {
    {"td", "", "task td; ra = ra + 1; endtask"},
    {"wa", "", "wire [7:0] wa = ia;"},
    {"ra", "", "reg [15:0] ra;"},
    {"rb", "", "reg [15:0] rb;"},
    {"ia", "", "reg [7:0] ia;"},
    {"ib", "", "reg [7:0] ib;"},
    {"ic", "", "reg [7:0] ic;"},
    {"ka", "", "reg [7:0] ka;"},
    {"kd", "", "reg [7:0] kd;"},
    {"sa", "", "reg [1:0] sa;"},
    {"ya", "", "reg [15:0] ya;"},
};

// A hit counts when neither neighbour can belong to a name: ta is found in "ta(ia, ib, ra);" but
// not in "taskf(ia, ib)". After a rejected hit the search goes on one character later.
bool names_word(const std::string& text, const std::string& word)
{
	for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
		bool before = at == 0 || !ident_char(text[at - 1]);
		bool after = at + word.size() >= text.size() || !ident_char(text[at + word.size()]);
		if (before && after)
			return true;
	}
	return false;
}

// The forms a run of lines is wrapped in: the line before and the line after.
const char* const WRAPS[][2] = {
    {"begin", "end"},
    {"fork", "join"},
    {"if (ia < ib) begin", "end"},
    {"if (ra != 0) begin", "end else ra = ib;"},
    {"while (ka < 2) begin ka = ka + 1;", "end"},
    {"begin : blk", "end"},
    {"repeat (2) begin", "end"},
    {"case (sa) 0: begin", "end endcase"},
    {"#1 begin", "end"},
    {"forever begin", "end"},
    {"fork begin", "end begin ra = ia; end join"},
    {"if (ia == 3) if (ib > 2) begin", "end else begin end"},
    {"for (kd = 0; kd < 3; kd = kd + 1) begin", "end"},
    {"task tz; input [7:0] x; output [7:0] z; begin", "end endtask"},
};

// Keywords and what each may become.
const std::vector<std::vector<std::string>> KEYWORD_CLASSES = {
    {"always", "initial"},
    {"input", "output", "inout"},
    {"begin", "fork"},
    {"end", "join"},
    {"case", "casex", "casez"},
    {"if", "while"},
    {"reg", "integer", "wire", "real"},
    {"or", "and"},
};

// Changes one word and not its partner, so a begin may become fork while its end stays. Unlike
// tokens, this scan looks into comments too.
std::string changed_keyword(const std::string& t, unsigned a, unsigned b)
{
	std::vector<token> found;
	size_t i = 0;
	while (i < t.size()) {
		if (ident_start(t[i]) && (i == 0 || !ident_char(t[i - 1]))) {
			size_t s = i;
			while (i < t.size() && ident_char(t[i]))
				i++;
			std::string w = t.substr(s, i - s);
			// A keyword must stand in one class only; listed in two, it would be found twice and
			// the replacement would still use the first class.
			for (const auto& c : KEYWORD_CLASSES)
				for (const std::string& k : c)
					if (w == k)
						found.push_back({s, i - s});
		} else {
			i++;
		}
	}
	if (found.empty())
		return t;
	const token& k = found[a % found.size()];
	std::string w = t.substr(k.at, k.len);
	// b chooses within the class and may hit the same word: for casex, b = 5 gives 5 % 3 = 2,
	// casez, while b = 4 changes nothing.
	for (const auto& c : KEYWORD_CLASSES)
		for (const std::string& x : c)
			if (x == w)
				return t.substr(0, k.at) + c[b % c.size()] + t.substr(k.at + k.len);
	return t;
}

// N comes from the array's type, so a table can grow without a change here. As b is one byte,
// entries past the 256th would not be reached. With the 15 RANGES, b = 16 gives entry 1, [7:0].
template <size_t N>
const char* pick(const char* const (&table)[N], unsigned b)
{
	return table[b % N];
}

// The line after the first that declares the module, else 1 (a place for
// a declaration).
size_t declaration_line(const lines& l)
{
	// The keyword must start in the first column; an indented module line is passed over.
	for (size_t i = 0; i < l.size(); i++)
		if (l[i].compare(0, 7, "module ") == 0)
			return i + 1;
	// An empty text gives 0, so that the result is a position where a line can be inserted.
	return l.empty() ? 0 : 1;
}

std::string trimmed(const std::string& s)
{
	size_t a = s.find_first_not_of(" \t");
	if (a == std::string::npos)
		return "";
	return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// The lines of the process's body: after the line of "always" (and its
// "begin" line) up to the line before the last "endmodule" (less the
// body's "end"), where edits of lines keep the module's frame; the whole
// text when there is no such body.
void body_lines(const lines& l, size_t& first, size_t& end)
{
	// The whole text is the answer until a body is found; the early return below relies on this.
	first = 0;
	end = l.size();
	size_t always = l.size(), endmodule = l.size();
	// Takes the first always line but the last endmodule line, so further processes and modules
	// between them count as body.
	for (size_t i = 0; i < l.size(); i++) {
		std::string t = trimmed(l[i]);
		if (always == l.size() && t.compare(0, 6, "always") == 0)
			always = i;
		if (t.compare(0, 9, "endmodule") == 0)
			endmodule = i;
	}
	if (always == l.size() || endmodule == l.size() || endmodule <= always)
		return;
	size_t lo = always + 1, hi = endmodule;
	if (lo < hi && trimmed(l[lo]) == "begin")
		lo++;
	if (hi > lo && trimmed(l[hi - 1]) == "end")
		hi--;
	// An empty body leaves the whole text as the range, so edit sees no lines only when the text
	// has none.
	if (lo < hi) {
		first = lo;
		end = hi;
	}
}

// Whether a line declares: its first word is a declaration's.
bool declaring(const std::string& line)
{
	static const char* const WORDS[] = {"input", "output", "inout", "reg", "wire"};
	std::string t = trimmed(line);
	for (const char* w : WORDS)
		if (t.compare(0, std::strlen(w), w) == 0 && (t.size() == std::strlen(w) || !ident_char(t[std::strlen(w)])))
			return true;
	return false;
}

// The names a declaration's range governs: the words after it up to ';'.
std::vector<std::string> declared_after(const std::string& t, size_t from)
{
	std::vector<std::string> n;
	size_t end = std::min(t.find(';', from), t.find('\n', from));
	std::string part = t.substr(from, end == std::string::npos ? std::string::npos : end - from);
	for (const token& k : tokens(part, IDENT))
		n.push_back(part.substr(k.at, k.len));
	return n;
}

// Header bit 2, kind 3: a range of a declaration changes in every
// declaration of one of its names (a port's input or output and its reg),
// any other range as without the bit.
std::string replaced_range_declared(const std::string& t, unsigned a, const std::string& text)
{
	std::vector<token> tk = tokens(t, RANGE);
	if (tk.empty())
		return t;
	const token k = tk[a % tk.size()];
	auto line_of = [&](size_t at) {
		size_t s = t.rfind('\n', at);
		s = s == std::string::npos ? 0 : s + 1;
		return t.substr(s, t.find('\n', at) - s);
	};
	if (!declaring(line_of(k.at)))
		return replaced(t, RANGE, a, text);
	std::vector<std::string> names = declared_after(t, k.at + k.len);
	std::string out = t;
	for (size_t i = tk.size(); i-- > 0;) {
		const token& x = tk[i];
		if (!declaring(line_of(x.at)))
			continue;
		std::vector<std::string> theirs = declared_after(t, x.at + x.len);
		bool shared = false;
		for (const std::string& m : theirs)
			shared = shared || std::find(names.begin(), names.end(), m) != names.end();
		if (shared)
			out = out.substr(0, x.at) + text + out.substr(x.at + x.len);
	}
	return out;
}

// Header bit 2, kind 6: a name changes at every place it stands, unless
// the new name is a keyword or already named by the text (the edit is then
// none).
std::string renamed_everywhere(const std::string& t, unsigned a, const std::string& name)
{
	std::vector<token> tk = tokens(t, IDENT);
	if (tk.empty() || is_keyword(name) || names_word(t, trimmed(name)))
		return t;
	const std::string old = t.substr(tk[a % tk.size()].at, tk[a % tk.size()].len);
	std::string out = t;
	for (size_t i = tk.size(); i-- > 0;)
		if (t.compare(tk[i].at, tk[i].len, old) == 0 && tk[i].len == old.size())
			out = out.substr(0, tk[i].at) + name + out.substr(tk[i].at + tk[i].len);
	return out;
}

// Header bit 2, kinds 7 and 8: the lines put in bring a declaration of
// every name of NAMED and NEEDS that they (or the declarations brought)
// name and no other line does.
void bring_declarations(lines& l, const std::string& put_in, const std::string& rest)
{
	std::string wanted = put_in;
	std::vector<const char*> brought;
	auto consider = [&](const need& x) {
		if (names_word(wanted, x.name) && !names_word(rest, x.name)) {
			wanted += std::string("\n") + x.declaration;
			brought.push_back(x.declaration);
		}
	};
	for (const need& x : NAMED)
		consider(x);
	for (const need& x : NEEDS)
		if (std::none_of(std::begin(NAMED), std::end(NAMED),
		                 [&](const need& y) { return std::strcmp(x.name, y.name) == 0; }))
			consider(x);
	for (const char* d : brought)
		l.insert(l.begin() + static_cast<long>(declaration_line(l)), d);
}

void edit(lines& l, unsigned kind, unsigned a, unsigned b, bool declared)
{
	// Edits of lines keep to the process's body: lines first to end - 1.
	size_t first, end;
	body_lines(l, first, end);
	size_t n = end - first;
	auto at = [&](unsigned x) { return first + x % n; };
	auto it = [&](size_t i) { return l.begin() + static_cast<long>(i); };
	switch (kind % 12) {
	case 0: // swap two lines
		if (n > 1)
			std::swap(l[at(a)], l[at(b)]);
		return;
	case 1: // duplicate a line after another
		if (n > 0)
			l.insert(it(at(b) + 1), l[at(a)]);
		return;
	case 2: // delete a line
		if (n > 0)
			l.erase(it(at(a)));
		return;
	case 3:
		if (declared)
			l = split(replaced_range_declared(join(l), a, pick(RANGES, b)));
		else
			l = split(replaced(join(l), RANGE, a, pick(RANGES, b)));
		return;
	case 4:
		l = split(replaced(join(l), OPERATOR, a, pick(NEW_OPERATORS, b)));
		return;
	case 5: {
		// A bound of a range gets a bound: a vector of billions of bits
		// only tires iverilog out.
		std::string t = join(l);
		std::vector<token> tk = tokens(t, NUMBER);
		if (tk.empty())
			return;
		size_t at = tk[a % tk.size()].at;
		bool bound = at > 0 && (t[at - 1] == '[' || t[at - 1] == ':');
		std::string changed = replaced(t, NUMBER, a, bound ? pick(BOUNDS, b) : pick(NUMBERS, b));
		if (declared && bound) {
			// The changed range goes to every declaration of its names.
			std::vector<token> ranges = tokens(t, RANGE);
			for (size_t i = 0; i < ranges.size(); i++)
				if (ranges[i].at < at && at < ranges[i].at + ranges[i].len) {
					std::string range = changed.substr(ranges[i].at, ranges[i].len + changed.size() - t.size());
					changed = replaced_range_declared(t, static_cast<unsigned>(i), range);
					break;
				}
		}
		l = split(changed);
		return;
	}
	case 6: {
		std::string t = join(l);
		if (declared)
			l = split(renamed_everywhere(t, a, new_name(b, t)));
		else
			l = split(replaced(t, IDENT, a, new_name(b, t)));
		return;
	}
	case 7: { // wrap up to four lines
		if (n == 0)
			return;
		size_t from = at(a);
		size_t last = std::min(end, from + 1 + (b >> 4) % 4);
		const char* const* w = WRAPS[b % (sizeof WRAPS / sizeof WRAPS[0])];
		std::string rest = join(l);
		l.insert(it(last), w[1]);
		l.insert(it(from), w[0]);
		if (declared)
			bring_declarations(l, std::string(w[0]) + "\n" + w[1], rest);
		return;
	}
	case 8: { // a statement before a line, and what it needs declared
		std::string st = pick(STATEMENTS, b);
		if (declared) {
			std::string rest = join(l);
			l.insert(it(n ? at(a) : first), st);
			bring_declarations(l, st, rest);
			return;
		}
		l.insert(it(n ? at(a) : first), st);
		std::string t = join(l);
		for (const need& x : NEEDS)
			if (names_word(st, x.name) && t.find(x.key) == std::string::npos)
				l.insert(it(declaration_line(l)), x.declaration);
		return;
	}
	case 9: // a declaration after the module line, or before any line (not with bit 2)
		l.insert(it(a & 1 || l.empty() || declared ? declaration_line(l) : (a >> 1) % l.size()),
		         pick(DECLARATIONS, b));
		return;
	case 10:
		l = split(changed_keyword(join(l), a, b));
		return;
	case 11: { // move a line elsewhere
		if (n < 2)
			return;
		std::string s = l[at(a)];
		l.erase(it(at(a)));
		l.insert(it(first + b % (n - 1)), s);
		return;
	}
	}
}

} // namespace

std::string verilog_of(const uint8_t* data, size_t size)
{
	if (size == 0)
		return "";
	size_t at = 1;
	std::string text;
	if (data[0] & 1) {
		const void* nul = std::memchr(data + 1, 0, size - 1);
		size_t end = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
		text.assign(reinterpret_cast<const char*>(data + 1), end - 1);
		at = nul ? end + 1 : size;
	} else {
		uint8_t h[11] = {};
		for (size_t i = 0; i < 11 && at < size; i++, at++)
			h[i] = data[at];
		uint64_t seed = 0;
		for (int i = 7; i >= 0; i--)
			seed = seed << 8 | h[i];
		gen::options o;
		o.ops = 1 + h[8] % 40;
		o.depth = h[9] % 4;
		o.use_if = !(h[10] & 1);
		o.use_case = !(h[10] & 2);
		o.use_while = !(h[10] & 4);
		o.use_for = !(h[10] & 8);
		o.use_fork = !(h[10] & 16);
		o.use_task = !(h[10] & 32);
		o.use_func = !(h[10] & 64);
		text = gen::generate_design(seed, o);
	}
	lines l = split(text);
	for (size_t k = 0; k < EDITS && at + 3 <= size; k++, at += 3)
		edit(l, data[at], data[at + 1], data[at + 2], data[0] & 2);
	return join(l);
}

// ---- a source whose statements are whole ---------------------------------------

namespace {

// The source's tokens for the check below: names and keywords, numbers
// (with their base and digits), strings, "->" and single characters;
// comments and compiler directives are left out.
std::vector<std::string> words(const std::string& t)
{
	std::vector<std::string> w;
	size_t i = 0;
	while (i < t.size()) {
		char c = t[i];
		size_t s = i;
		if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
			i++;
			continue;
		}
		if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
			while (i < t.size() && t[i] != '\n')
				i++;
			continue;
		}
		if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
			size_t e = t.find("*/", i + 2);
			i = e == std::string::npos ? t.size() : e + 2;
			continue;
		}
		if (c == '`') {
			while (i < t.size() && t[i] != '\n')
				i++;
			continue;
		}
		if (c == '\\') {
			while (i < t.size() && t[i] != ' ' && t[i] != '\n')
				i++;
		} else if (ident_start(c) || c == '$') {
			while (i < t.size() && ident_char(t[i]))
				i++;
		} else if (digit(c) || c == '\'') {
			i++;
			while (i < t.size() && (ident_char(t[i]) || t[i] == '\'' || t[i] == '.' || t[i] == '?'))
				i++;
		} else if (c == '"') {
			i++;
			while (i < t.size() && t[i] != '"' && t[i] != '\n')
				i += t[i] == '\\' ? 2 : 1;
			if (i >= t.size() || t[i] != '"')
				return {"\""}; // an unended string
			i++;
		} else if (c == '-' && i + 1 < t.size() && t[i + 1] == '>') {
			i += 2;
		} else {
			i++;
		}
		w.push_back(t.substr(s, i - s));
	}
	return w;
}

// Words that begin or end a statement or an item: never part of a simple
// statement, a declaration or a case label.
const char* const FRAME_WORDS[] = {
    "begin", "end", "fork", "join", "if", "else", "while", "for", "repeat", "forever", "case", "casex", "casez",
    "endcase", "default", "module", "endmodule", "always", "initial", "function", "endfunction", "task",
    "endtask", "generate", "endgenerate", "specify", "endspecify", "input", "output", "inout", "reg", "wire",
    "integer", "real", "assign", "wait", "disable", "event", "parameter", "localparam", "genvar", "->"};

bool frame_word(const std::string& w)
{
	for (const char* f : FRAME_WORDS)
		if (w == f)
			return true;
	return false;
}

const char* const DECLARATION_WORDS[] = {"input", "output", "inout", "reg", "wire", "integer", "real", "event",
                                         "parameter", "localparam", "genvar", "tri", "supply0", "supply1"};

bool declaration_word(const std::string& w)
{
	for (const char* d : DECLARATION_WORDS)
		if (w == d)
			return true;
	return false;
}

// A recursive check of the statements' frame: what iverilog's parser
// needs of it, not of the expressions inside (only their brackets).
struct frame_check {
	const std::vector<std::string>& w;
	size_t at = 0;
	int depth = 0; // statements nested, bounded against deep wraps

	bool is(const char* x) const { return at < w.size() && w[at] == x; }
	bool eat(const char* x)
	{
		if (!is(x))
			return false;
		at++;
		return true;
	}

	// Words up to a stop word at bracket depth 0 (the stop is not taken),
	// with their brackets balanced and no frame word among them (but
	// ';' is allowed inside the parentheses of "for").
	bool run_to(const char* stop, bool semicolons = false)
	{
		std::string open;
		while (at < w.size()) {
			const std::string& x = w[at];
			if (open.empty() && x == stop)
				return true;
			if (x == "(" || x == "[" || x == "{")
				open += x[0];
			else if (x == ")" || x == "]" || x == "}") {
				char want = x == ")" ? '(' : x == "]" ? '[' : '{';
				if (open.empty() || open.back() != want)
					return false;
				open.pop_back();
			} else if (x == ";" && !(semicolons && open.empty()))
				return false;
			else if (frame_word(x))
				return false;
			at++;
		}
		return false;
	}

	// "(" words ")"; the words of "for" have their ';'.
	bool parenthesized(bool semicolons = false)
	{
		if (!eat("("))
			return false;
		if (!run_to(")", semicolons))
			return false;
		at++;
		return true;
	}

	bool block(const char* close)
	{
		if (eat(":")) {
			if (at >= w.size() || frame_word(w[at]))
				return false;
			at++;
		}
		while (at < w.size() && !is(close)) {
			if (declaration_word(w[at])) {
				if (!(run_to_declaration_end()))
					return false;
			} else if (!statement())
				return false;
		}
		return eat(close);
	}

	// From the word after a declaration's first up to its ';'.
	bool run_to_declaration_end()
	{
		// integer and real have no range
		if (at + 1 < w.size() && (w[at] == "integer" || w[at] == "real") && w[at + 1] == "[")
			return false;
		if (at < w.size() && declaration_word(w[at]))
			at++;
		if (!run_to(";"))
			return false;
		at++;
		return true;
	}

	bool statement()
	{
		if (at >= w.size() || ++depth > 200)
			return false;
		bool ok = statement_body();
		depth--;
		return ok;
	}

	bool statement_body()
	{
		if (eat(";"))
			return true;
		if (eat("begin"))
			return block("end");
		if (eat("fork"))
			return block("join");
		if (eat("if")) {
			if (!parenthesized() || !statement())
				return false;
			return !eat("else") || statement();
		}
		if (eat("for"))
			return parenthesized(true) && statement();
		if (eat("while") || eat("repeat") || eat("wait"))
			return parenthesized() && statement();
		if (eat("forever"))
			return statement();
		if (eat("case") || eat("casex") || eat("casez")) {
			if (!parenthesized())
				return false;
			bool items = false;
			while (!is("endcase")) {
				if (eat("default"))
					eat(":");
				else if (!run_to(":") || !eat(":"))
					return false;
				if (!statement())
					return false;
				items = true;
			}
			at++;
			return items;
		}
		if (eat("#")) {
			if (is("("))
				return parenthesized() && statement();
			if (at >= w.size() || frame_word(w[at]))
				return false;
			at++;
			return statement();
		}
		if (eat("@")) {
			if (is("(")) { // an event list joins with "or" or ',', no gate "and"
				size_t from = at;
				if (!parenthesized())
					return false;
				if (std::find(w.begin() + static_cast<long>(from), w.begin() + static_cast<long>(at), "and") !=
				    w.begin() + static_cast<long>(at))
					return false;
				return statement();
			}
			if (at >= w.size() || frame_word(w[at]))
				return false;
			at++;
			return statement();
		}
		if (eat("->") || eat("disable")) {
			if (at >= w.size() || frame_word(w[at]) || w[at] == ";")
				return false;
			at++;
			return eat(";");
		}
		if (frame_word(w[at]) || w[at] == ":")
			return false;
		if (!run_to(";"))
			return false;
		at++;
		return true;
	}

	// function or task: its header, its declarations, one statement, its end.
	bool subprogram(const char* close)
	{
		if (!run_to(";"))
			return false;
		at++;
		while (at < w.size() && declaration_word(w[at]))
			if (!run_to_declaration_end())
				return false;
		if (is(close)) // a task of declarations alone
			return eat(close);
		return statement() && eat(close);
	}

	bool module_item()
	{
		if (eat("always") || eat("initial"))
			return statement();
		if (eat("function"))
			return subprogram("endfunction");
		if (eat("task"))
			return subprogram("endtask");
		if (eat("specify")) {
			while (at < w.size() && !is("endspecify"))
				at++;
			return eat("endspecify");
		}
		if (eat("generate")) {
			int open = 0;
			for (; at < w.size() && !is("endgenerate"); at++)
				open += is("begin") ? 1 : is("end") ? -1 : 0;
			return open == 0 && eat("endgenerate");
		}
		if (eat("assign") || declaration_word(w[at]))
			return run_to_declaration_end();
		if (frame_word(w[at]))
			return false;
		// an instance of a module or a gate
		if (!run_to(";"))
			return false;
		at++;
		return true;
	}

	bool source()
	{
		bool modules = false;
		while (at < w.size()) {
			if (!eat("module") || !run_to(";"))
				return false;
			at++;
			while (at < w.size() && !is("endmodule"))
				if (!module_item())
					return false;
			if (!eat("endmodule"))
				return false;
			modules = true;
		}
		return modules;
	}
};

} // namespace

bool statements_whole(const std::string& source)
{
	std::vector<std::string> w = words(source);
	frame_check c{w};
	return c.source();
}

size_t mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed, byte_mutator bytes)
{
	std::minstd_rand r(seed);
	const std::string in(reinterpret_cast<const char*>(data), size);
	// The input's fixed part (the header and the generator's parameters,
	// or the header, the text and its NUL) and its edits.
	std::string fixed, edits;
	if (in.empty()) {
		fixed.assign(12, '\0');
		for (size_t i = 1; i < 12; i++)
			fixed[i] = static_cast<char>(r());
	} else if (in[0] & 1) {
		size_t nul = in.find('\0', 1);
		fixed = nul == std::string::npos ? in + '\0' : in.substr(0, nul + 1);
		edits = nul == std::string::npos ? "" : in.substr(nul + 1);
	} else {
		fixed = in.substr(0, 12);
		fixed.resize(12, '\0');
		edits = in.size() > 12 ? in.substr(12) : "";
	}
	const bool given = fixed[0] & 1;
	auto whole = [](const std::string& s) {
		return statements_whole(verilog_of(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
	};
	std::string out;
	for (int attempt = 0; attempt < 16; attempt++) {
		unsigned how = r() % 32;
		if (fixed.size() + 3 > max_size)
			how = 0;
		if (how == 0) {
			// Rarely libFuzzer's own mutation of the whole input, the text
			// and the header too, kept like the others when its source is
			// whole: most such mutations of a text spoil its frame, and a
			// spoilt text that reached the corpus (by new coverage of the
			// edits) would give only sources iverilog refuses, since the
			// text is kept from then on.
			std::vector<uint8_t> b(std::max(max_size, size));
			std::copy(in.begin(), in.end(), b.begin());
			size_t n = size == 0 ? 0 : bytes(b.data(), size, max_size);
			if (n == 0) {
				b[0] = static_cast<uint8_t>(r() & ~1u);
				n = 1;
			}
			out.assign(reinterpret_cast<const char*>(b.data()), n);
			if (whole(out))
				break;
			continue;
		}
		std::string f = fixed, e = edits.substr(0, 3 * EDITS);
		size_t count = e.size() / 3;
		if (how < 7 && !given) {
			// A parameter of the generator; the design keeps its names
			// declared from then on (header bit 2).
			f[1 + r() % 11] = static_cast<char>(r());
			f[0] = static_cast<char>(f[0] | 2);
		} else if (how < 15 || count == 0) {
			std::string one(3, '\0');
			for (char& c : one)
				c = static_cast<char>(r());
			if (count == EDITS)
				e.erase(3 * (r() % count), 3);
			e.insert(3 * (r() % (e.size() / 3 + 1)), one);
		} else if (how < 21) {
			e[r() % e.size()] = static_cast<char>(r());
		} else if (how < 24) {
			e.erase(3 * (r() % count), 3);
		} else {
			std::vector<uint8_t> b(3 * EDITS + 3);
			std::copy(e.begin(), e.end(), b.begin());
			size_t n = bytes(b.data(), e.size(), b.size());
			e.assign(reinterpret_cast<const char*>(b.data()), std::min(n, b.size()));
		}
		out = f + e;
		if (out.size() > max_size)
			out.resize(max_size);
		if (whole(out))
			break;
	}
	std::copy(out.begin(), out.end(), data);
	return out.size();
}

} // namespace ivl_input
