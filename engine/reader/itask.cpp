// Tasks, functions and calls: the scope section of the dump, the task call
// records, and the searches of the task list.
#include "body.h"
#include "reader.h"

#include "common/tstring.h"
#include "engine/core/files.h"
#include "engine/core/globals.h"
#include "engine/core/listcheck.h"
#include "lines.h"

namespace {

// Name of a scope header: the text after the first point, up to the next
// space (or the end of the line).
std::string scope_name(const std::string& header)
{
	std::string name;
	cpy_str_fromcc(name, header, '.');
	cpy_str_tocc(name, name, ' ');
	cpy_str_tocc(name, name, '\n');
	return name;
}

bool same_text(std::string_view a, std::string_view b)
{
	// A text ends at its first NUL; one without a NUL is compared whole, because substr takes npos
	// as the rest.
	return a.substr(0, a.find('\0')) == b.substr(0, b.find('\0'));
}

bool occurs(const addlist* task, std::string_view text)
{
	return text.find(task->name) != std::string_view::npos;
}

// Position of the entry of list whose text begins with name (up to its
// first space); 0 if none.
int find_entry(addlist* list, std::string_view name, addlist** found)
{
	// Positions count from 1 so that 0 can mean a miss; found is written only on a hit.
	int pos = 1;
	for (addlist* e = list; e; e = e->next, pos++) {
		if (cmp_str(name, e->name, ' ') == 0) {
			*found = e;
			return pos;
		}
	}
	return 0;
}

int list_length(const addlist* list)
{
	int n = 0;
	for (; list; list = list->next)
		n++;
	return n;
}

} // namespace

int get_tasks(std::FILE* dump, const std::string& line)
{
	// Counts each call, also those whose line opens no task scope, so taskno_ numbers the lines
	// offered here and not the tasks.
	taskno_++;
	if (!begins(line, "#scop") || !contains(line, "task"))
		return 0;
	std::string name = scope_name(line);
	process_task(dump);

	taska_store(&tkla_start, &tkla_last);
	tkla_last->name = name;
	tkla_last->taskno = taskno_;
	tkla_last->start = at_start;
	tkla_last->last = at_last;
	// The new task entry now holds the list; clearing both ends keeps the next task's records from
	// being appended to it.
	at_start = at_last = nullptr;

	std::string port;
	// Port lines are read from where process_task left the stream, so this loop has to follow it.
	while (read_line(dump, port)) {
		if (begins(port, "reg")) {
			if (contains(port, "input")) {
				noinputs++;
			} else if (contains(port, "output")) {
				nooutputs++;
			} else if (contains(port, "inout")) {
				noinputs++;
				nooutputs++;
			}
		}
		if (begins(port, "#endsco"))
			break;
	}
	checkaddtsk_list(name, noinputs, nooutputs);
	return 1;
}

void process_task(std::FILE* dump)
{
	// preprocessiftk moves through the same stream, so the position is restored for read_body to
	// start at the same line.
	long pos = std::ftell(dump);
	preprocessiftk(dump);
	std::fseek(dump, pos, SEEK_SET);

	read_body(dump, true);

	// The order matters: create_trans_names uses the writer counts and numbers that cnt_instances
	// leaves in the instance list.
	cnt_instances(at_start);
	create_trans_names(at_start);
	process_cmp(at_start);
	freeaddlist();
}

void get_functions(std::FILE* dump, const std::string& line)
{
	// Works on a copy, so the caller's line stays as it was. The loop takes adjacent scopes and
	// ends at the first line that opens none; that line has then been consumed from the stream.
	std::string scope = line;
	while (begins(scope, "#scop")) {
		if (contains(scope, "function"))
			checkaddfun_list(scope_name(scope));
		skip_past(dump, scope, "#endsco");
		if (!read_line(dump, scope))
			return;
	}
}

void processtaskcalls(std::FILE* dump, assign* r, const std::string& target, std::string& line)
{
	// The callee is the text between the first and second point: "x.add.y" gives "add".
	cpy_str_fromcc(r->fn, target, '.');
	cpy_str_tocc(r->fn, r->fn, '.');

	// The line after each value names the task's port ("t.p"): the formals
	// the call writes and reads, kept once per task.
	addlist* task = nullptr;
	for (addlist* e = tsk_start; e; e = e->next)
		if (occurs(e, target)) {
			task = e;
			break;
		}
	// Formals are gathered only while the task has none, so later calls leave the first list in
	// place.
	bool keep = task && !task->sublist;
	addlist* formals = nullptr;
	addlist* formals_last = nullptr;
	std::string port;

	// noinputs and nooutputs must already hold this task's counts, as checktsklist sets them. Each
	// input is a value line, a port line and a dropped line, with one more dropped between inputs:
	// two inputs take 7 lines. Only the first two values are kept in r, but every port is
	// recorded.
	for (int i = 0; i < noinputs; i++) {
		if (i > 0)
			skip_lines(dump, 1);
		if (read_line(dump, line)) {
			if (i == 0)
				r->rhs1 = last_name(line);
			else if (i == 1)
				r->rhs2 = last_name(line);
		}
		read_line(dump, port);
		if (keep) {
			addliststore(last_name(port), &formals, &formals_last);
			formals_last->ival1 = 0;
		}
		skip_lines(dump, 1);
	}
	read_line(dump, line);
	// Each output takes four lines: value, port and two more. The last one read stays in line for
	// the caller.
	for (int j = 0; j < nooutputs; j++) {
		if (j > 0)
			read_line(dump, line);
		if (!line.empty()) {
			if (j == 0)
				r->lhs = last_name(line);
			else if (j == 1)
				r->lhs2 = last_name(line);
		}
		read_line(dump, line);
		if (keep) {
			addliststore(last_name(line), &formals, &formals_last);
			formals_last->ival1 = 1;
		}
		for (int k = 0; k < 2; k++)
			read_line(dump, line);
	}
	if (keep)
		task->sublist = formals;
}

std::string task_formal(int t, int output, int i)
{
	int pos = 1;
	for (const addlist* e = tsk_start; e; e = e->next, pos++) {
		if (pos != t)
			continue;
		// i counts down only on formals of the wanted direction, since && tests that first. With
		// inputs a, b and output s, (output 0, i 1) gives b and (output 1, i 0) gives s.
		for (const addlist* f = e->sublist; f; f = f->next)
			if (f->ival1 == output && i-- == 0)
				return f->name;
	}
	return "";
}

int checktsklist(std::string_view text)
{
	// The first match sets both global counts; without a match they keep their old values. A
	// result of 0 can also mean a listed task without ports.
	for (addlist* e = tsk_start; e; e = e->next) {
		if (occurs(e, text)) {
			noinputs = e->ival1;
			nooutputs = e->ival2;
			return noinputs + nooutputs;
		}
	}
	return 0;
}

int checktsklistno(std::string_view name)
{
	int pos = 1;
	for (addlist* e = tsk_start; e; e = e->next, pos++)
		if (same_text(e->name, name))
			return pos;
	return 0;
}

int findnotskoutputs(std::string_view text)
{
	int outputs = 0;
	// No early exit, so the last matching task decides, whereas checktsklist takes the first.
	for (addlist* e = tsk_start; e; e = e->next)
		if (occurs(e, text))
			outputs = e->ival2;
	return outputs;
}

int checktaskcall(const assign* r)
{
	int pos = findnmtsklist(r->fn);
	put_numbers("", {{"notestfortask", pos}});
	return pos;
}

int checkaddtsk_list(std::string_view name, int inputs, int outputs)
{
	addlist* e = nullptr;
	int pos = find_entry(tsk_start, name, &e);
	// A known task keeps the port counts it was first stored with.
	if (pos)
		return pos;
	addliststore(name, &tsk_start, &tsk_last);
	tsk_last->ival1 = inputs;
	tsk_last->ival2 = outputs;
	// The new entry is the last, so the length is its position.
	return list_length(tsk_start);
}

int checkaddfun_list(std::string_view name)
{
	addlist* e = nullptr;
	int pos = find_entry(fun_start, name, &e);
	if (pos) {
		// ival1 is 0 after the first sighting and 1 once the name has come again.
		e->ival1 = 1;
		return pos;
	}
	addliststore(name, &fun_start, &fun_last);
	fun_last->ival1 = 0;
	return list_length(fun_start);
}

void write_funcs()
{
	std::FILE* f = create_file("funcs");
	for (const addlist* fun = fun_start; fun; fun = fun->next) {
		for (const assign* r = a_start; r; r = r->next) {
			if (cmp_str1(fun->name, r->fn, '\n') == 0) {
				std::fprintf(f, "%s            \n", fun->name.c_str());
				// One matching record is enough; a function called many times still gets one line.
				break;
			}
		}
	}
	close_file(f, "funcs");
}
