// The module body reader: the module line and its io lines, the scope
// section, and the behaviour of the main module (and, through read_body,
// of every task) into assign records.
#include "body.h"
#include "reader.h"

#include "common/tstring.h"
#include "engine/core/globals.h"
#include "lines.h"

#include <cstdlib>
#include <vector>

namespace {

// Reader state of one body; everything starts at 0.
struct body_state {
	std::FILE* f = nullptr;
	bool intask = false;
	int level = 0;       // if nesting depth
	int ifno = 0;        // "#if" lines seen
	// compared[l]: the if open at depth l made a comparison record, so
	// the statements in it stand in one of its branches.
	std::vector<char> compared = std::vector<char>(1, 0);
	// noelse[l]: the if open at depth l has no else; its "#endif" counts
	// the empty else branch, so that then-branches keep odd numbers.
	std::vector<char> noelse = std::vector<char>(1, 0);
	int caseflag = 0;
	int casebranch = 0;
	int forkflag = 0;
	int forkbranch = 0;
	int addflag = 0, subflag = 0, mulflag = 0;
	int opened = 0;      // W: loops opened in the current group
	int closed = 0;      // E: loops of the group closed
	int group = 0;       // G: loops in the current group
	int loopbase = 0;
	int loopstate = 0;   // 0 after "#while", 1 after an inner "#endwhile", 2 after the last

	assign** head() const { return intask ? &at_start : &a_start; }
	assign** tail() const { return intask ? &at_last : &a_last; }
	addlist* iflist() const { return intask ? ift_start : if_start; }
};

assign* new_record(body_state& s)
{
	assign_store(s.head(), s.tail());
	return *s.tail();
}

// Text of a comparison line: ">=" for "G...", "==" for "e...", else the line.
std::string comparison(const std::string& line)
{
	if (begins(line, "G"))
		return ">=";
	if (begins(line, "e"))
		return "==";
	return line;
}

// A condition: the comparison line and the two operand lines.
void read_condition(body_state& s, assign* r)
{
	std::string line;
	r->lhs = "cmp";
	if (read_line(s.f, line))
		r->fn = comparison(line);
	if (read_line(s.f, line))
		r->rhs1 = first_name(line);
	if (read_line(s.f, line))
		r->rhs2 = first_name(line);
}

// Steps 5 and 6 of the context rule: fork branch and loop number.
void fork_and_loop(const body_state& s, assign* r)
{
	if (s.forkbranch > 0)
		r->fork = s.forkbranch;
	if (s.loopstate == 0)
		r->loop = s.loopbase + s.opened;
	else if (s.loopstate == 1)
		r->loop = s.opened - s.closed + s.loopbase;
}

// The branch number of a statement at depth l: that of the innermost if
// around it that made a comparison (an if without else in the module makes
// none and leaves its statements in the branch around it); 0 outside every
// branch.  A statement keeps it after a nested if, a nested begin/end block
// or an else without begin/end.
int branch_path(const body_state& s, int l)
{
	for (; l > 0; l--)
		if (static_cast<size_t>(l) < s.compared.size() && s.compared[static_cast<size_t>(l)])
			return searchifpath(s.iflist(), l);
	return 0;
}

// Steps 1 to 5 of the context rule: the branch of the if and of the case
// around the statement, its depth and its fork branch.
void branch_context(const body_state& s, assign* r)
{
	r->path = branch_path(s, s.level);
	if (s.level > 0)
		r->level = s.level;
	if (s.casebranch > 0)
		r->path = s.casebranch;
	if (s.forkbranch > 0)
		r->fork = s.forkbranch;
}

// The context rule, applied to every assignment and task call, and (with
// the loop number of its own) to the comparison of a case or a loop.
void context(body_state& s, assign* r)
{
	branch_context(s, r);
	fork_and_loop(s, r);
}

// A select group whose first line is line: its bound goes behind text (the
// newline of text is cut); line is left on the line after the group.
void append_bound(body_state& s, std::string& text, std::string& line)
{
	check_stopped_select(line);
	app_str(text, after_eq(line), '\n');
	read_line(s.f, line);
	check_stopped_select(line);
	read_line(s.f, line);
}

// Unit number of an operation read now: raises the unit count inside a
// fork branch that has no unit of its own yet.
int unit_of(body_state& s, const std::string& fn)
{
	int* flag;
	int* count;
	switch (fn.empty() ? '\0' : fn[0]) {
	case '+':
		flag = &s.addflag;
		count = &NOADD;
		break;
	case '-':
		flag = &s.subflag;
		count = &NOSUB;
		break;
	case '*':
		flag = &s.mulflag;
		count = &NOMUL;
		break;
	default:
		return 1;
	}
	if (s.forkflag)
		*flag = 1;
	if (*flag && s.forkbranch != *count)
		(*count)++;
	return *count;
}

bool is_operation(const std::string& line)
{
	if (line.size() > 1 && line[1] == '@')
		return true;
	return begins(line, "+") || begins(line, "*") || begins(line, "-");
}

// An operation: operator or function line, first operand with its select,
// second operand.  line is left on the line after the second operand.
void read_operation(body_state& s, assign* r, std::string& line)
{
	if (line.size() > 1 && line[1] == '@') {
		cpy_str_fromcc(r->fn, line, '.');
		rmvc(r->fn, r->fn, ' ');
	} else {
		r->fn = line;
	}
	r->fu = unit_of(s, r->fn);

	if (read_line(s.f, line))
		r->rhs1 = s.intask ? last_name(line) : first_name(line);
	long pos = std::ftell(s.f);
	read_line(s.f, line);
	if (begins(line, ".a"))
		append_bound(s, r->rhs1, line);
	if (!s.intask && begins(line, "#en"))
		std::fseek(s.f, pos, SEEK_SET); // one operand only
	else if (!line.empty())
		r->rhs2 = s.intask ? last_name(line) : first_name(line);
}

// A plain copy: the source and, in the module, the select that follows it
// (a single bit gives its number, a range the array occurrence count).
void read_copy(body_state& s, assign* r, const std::string& line)
{
	r->rhs1 = first_name(line);
	r->fu = 1;
	if (s.intask)
		return;
	long pos = std::ftell(s.f);
	std::string upper;
	if (read_line(s.f, upper) && begins(upper, ".a")) {
		check_stopped_select(upper);
		r->ind1 = 1;
		std::string lower;
		read_line(s.f, lower);
		check_stopped_select(lower);
		if (after_eq(upper) == after_eq(lower)) {
			countn++;
			r->ind1 = std::atoi(after_eq(upper).c_str());
		} else {
			r->ind1 = checkaddarr_list(r->rhs1);
		}
		skip_lines(s.f, 1);
	}
	std::fseek(s.f, pos, SEEK_SET);
}

// Target with an index: "top.m[" and the index line "top.i" give "top.m[i]".
std::string indexed_target(body_state& s, const std::string& target)
{
	std::string t;
	rmvc(t, target, ' ');
	rmvc(t, t, '\n');
	std::string index;
	read_line(s.f, index);
	rmvc(index, index, ' ');
	std::string name;
	cpy_str_fromcc(name, index, '.');
	app_str(t, name, '\n');
	rmvc(t, t, '\n');
	app_str(t, "]\n", '\n');
	skip_lines(s.f, 1);
	return t;
}

// "#assign": an assignment or a task call, up to and including its "#end".
void read_assignment(body_state& s)
{
	std::string target;
	read_line(s.f, target);
	bool call = checktsklist(target) > 0;
	assign* r = new_record(s);
	std::string line;
	if (call) {
		processtaskcalls(s.f, r, target, line);
		r->fu = 1;
	} else {
		std::string t = contains(target, "[") ? indexed_target(s, target) : target;
		if (s.intask) {
			size_t at = t.rfind('.');
			r->lhs = at == std::string::npos ? t : t.substr(at + 1);
		} else {
			cpy_str_fromcc(r->lhs, t, '.');
		}
		read_line(s.f, line);
		if (is_operation(line))
			read_operation(s, r, line);
		else
			read_copy(s, r, line);
		read_line(s.f, line);
	}
	if (begins(line, ".a"))
		append_bound(s, r->rhs2, line);

	par_start = par_last = nullptr;
	while (!line.empty() && !begins(line, "#en")) {
		parliststore(&par_start, &par_last);
		par_last->name = first_name(line);
		read_line(s.f, line);
	}
	r->par = par_start;
	context(s, r);
}

// "#while": the loop's comparison record and the loop bookkeeping.
void read_while(body_state& s)
{
	assign* r = new_record(s);
	skip_lines(s.f, 1);
	std::string line;
	read_line(s.f, line);
	r->fn = comparison(line);
	r->lhs = "cmp";
	if (begins(line, "a")) {
		r->rhs1 = line;
		r->rhs2 = "1\n";
		skip_past(s.f, line, "#");
	} else {
		if (read_line(s.f, line))
			r->rhs1 = first_name(line);
		if (read_line(s.f, line))
			r->rhs2 = first_name(line);
	}
	branch_context(s, r);
	s.opened++;
	s.group++;
	r->loop = s.loopbase + s.opened;
	s.loopstate = 0;
}

void end_while(body_state& s)
{
	s.closed++;
	s.loopstate = 1;
	if (s.opened == s.closed) {
		s.loopbase += s.group;
		s.opened = s.closed = s.group = 0;
		s.loopstate = 2;
	}
}

// The if list has an entry for the n-th if.
bool listed_if(const addlist* list, int n)
{
	for (; list && n > 1; list = list->next)
		n--;
	return list != nullptr && n == 1;
}

// "#if": a comparison record.  An if without else has one too: its false
// outcome skips the branch.  (An if the if list does not hold, in a module
// whose scopes no "#always" follows, has no branch numbers: no record.)
void read_if(body_state& s)
{
	s.level++;
	s.ifno++;
	s.compared.resize(static_cast<size_t>(s.level) + 1);
	s.noelse.resize(static_cast<size_t>(s.level) + 1);
	s.compared[static_cast<size_t>(s.level)] = 0;
	s.noelse[static_cast<size_t>(s.level)] = 0;
	if (!s.intask && !listed_if(s.iflist(), s.ifno))
		return;
	s.noelse[static_cast<size_t>(s.level)] =
		!s.intask && checkifelse(s.ifno) == 0 ? 1 : 0;
	s.compared[static_cast<size_t>(s.level)] = 1;
	assign* r = new_record(s);
	r->path = branch_path(s, s.level - 1);
	r->level = s.level - 1;
	read_condition(s, r);
	setifpath(s.iflist(), s.level);
	fork_and_loop(s, r);
}

// "#module": the module line and its io lines, then the scope section.
void read_module_header(body_state& s, const std::string& line)
{
	dlstore(line, &iostart, &iolast);
	std::string io;
	while (read_line(s.f, io)) {
		dlstore(io, &iostart, &iolast);
		if (begins(io, "#endsco"))
			break;
	}
	std::string scope;
	read_line(s.f, scope);
	while (get_tasks(s.f, scope))
		read_line(s.f, scope);
	get_functions(s.f, scope);
}

} // namespace

void read_body(std::FILE* dump, bool intask)
{
	body_state s;
	s.f = dump;
	s.intask = intask;
	std::string line;
	while (read_line(dump, line)) {
		if (!intask && begins(line, "#modul")) {
			read_module_header(s, line);
		} else if (!intask && begins(line, "#alway")) {
		} else if (begins(line, "#proced")) {
			skip_lines(dump, 4);
			skip_past(dump, line, "#endlist");
		} else if (begins(line, "#procca")) {
			read_line(dump, line);
			read_line(dump, line);
			while (!begins(line, "#endprocc") && read_line(dump, line)) {
			}
		} else if (begins(line, "#assig")) {
			read_assignment(s);
		} else if (begins(line, "#whil")) {
			read_while(s);
		} else if (begins(line, "#endwhi")) {
			end_while(s);
		} else if (begins(line, "#i")) {
			read_if(s);
		} else if (begins(line, "#el")) {
			setifpath(s.iflist(), s.level);
		} else if (begins(line, "#cas")) {
			// The comparison stands where the case stands: in the
			// branch, fork branch and loop around it.
			assign* r = new_record(s);
			context(s, r);
			s.caseflag = 1;
			read_condition(s, r);
		} else if (begins(line, "#whe")) {
			skip_lines(dump, 1);
		} else if (begins(line, "#endi")) {
			if (static_cast<size_t>(s.level) < s.noelse.size() &&
			    s.noelse[static_cast<size_t>(s.level)]) {
				setifpath(s.iflist(), s.level);
				s.noelse[static_cast<size_t>(s.level)] = 0;
			}
			// An "#endif" without an open if (a dump edited by hand)
			// closes nothing: the depth never falls below the body's.
			if (s.level > 0)
				s.level--;
		} else if (begins(line, "#endca")) {
			s.caseflag = 0;
			s.casebranch = 0;
		} else if (begins(line, "#for")) {
			s.forkflag = 1;
			s.forkbranch = 1;
		} else if (begins(line, "#fkbranc")) {
			s.forkbranch++;
		} else if (begins(line, "#joi")) {
			s.forkflag = 0;
			s.forkbranch = 0;
			NOADD = NOSUB = NOMUL = 1;
			s.addflag = s.subflag = s.mulflag = 0;
		} else if (begins(line, "#begi") || begins(line, "#en")) {
			// A block changes no context: the depth says which branch
			// a statement stands in.
		} else if (intask && begins(line, "reg")) {
			noinputs = contains(line, "input") ? 1 : 0;
			nooutputs = contains(line, "output") ? 1 : 0;
			return;
		} else if (s.caseflag == 1) {
			s.casebranch++;
		}
	}
}

void process_file(std::FILE* dump)
{
	read_body(dump, false);
	process_cmp(a_start);
}

int checkaddarr_list(std::string_view name)
{
	bool matched = false;
	int count = 0;
	for (addlist* e = arr_start; e; e = e->next) {
		if (cmp_str(e->name, name, ' ') == 0) {
			e->ival1++;
			count = e->ival1;
			matched = true;
		}
	}
	if (!matched)
		addliststore(name, &arr_start, &arr_last);
	return count;
}
