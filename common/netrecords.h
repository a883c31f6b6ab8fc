// Net element records.
//
// A net (data net, local control net, global control net) is a list of
// passigns records, one per arc between a transition and a place, so a
// transition with three places takes three neighbouring records.  A draw
// record condenses one Rodov cell of a global control net for the diagram.
// Both programs use them: the engine builds them, the environment reads
// them back from the files the engine writes.
#pragma once

#include <string>
#include <string_view>

struct passigns {
	std::string trans;   // transition name without tag and task number
	std::string place;   // place name
	char io = 0;         // 'i': arc from place to transition; else an output
	char dc = 0;         // 'd': data place; else a control place
	char mark = 0;       // data net: 'C', 'V', 'I', 'O' or none
	int cncr = 0;        // data net: cnct of the operation
	std::string ini;     // data net: text of a constant operand
	std::string fn;      // data net: operator or function the place feeds
	std::string tagt;    // transition tag: "m_", "t_", "p1" ...
	std::string tagp;    // place tag
	int taskno = 0;      // task called, on task-call elements of the main nets
	int step = 0;        // global control net: step of the element's cell
	// Label of the building step (diagnostic only), kept once for all
	// elements in label_text's pool: a net of 10,000 operations has some
	// 200,000 elements and a few dozen labels.
	std::string_view cfun;
	passigns* next = nullptr;
};

struct draw {
	std::string tagt;    // "m_", "t_" or the cell's pipeline tag
	std::string name;    // the cell's transition name
	int step = 0;        // the cell's step
	int nocells = 0;     // cells with the same step
	int noinputs = 0;    // input places of the cell's transition
	int nooutputs = 0;   // output places
	draw* next = nullptr;
};

void passign_store(passigns** head, passigns** tail);

// The pool's copy of a building-step label: it lives as long as the
// program, so elements hold a view of it.
std::string_view label_text(std::string_view label);
void draw_store(draw** head, draw** tail);
