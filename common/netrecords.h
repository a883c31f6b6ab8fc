// Net element records.
//
// A net (data net, local control net, global control net) is a list of
// passigns records, one per arc between a transition and a place, so a
// transition with three places takes three neighbouring records.  A draw
// record condenses one Rodov cell of a global control net for the diagram.
// Both programs use them: the engine builds them, the environment reads
// them back from the files the engine writes.
#pragma once

#include "short_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The five short texts of a net element: its two tags ("m_\n", "t_\n",
// "p1" ...), its building-step label (diagnostic only), the text of its
// constant operand and the operator or function its place feeds.  A net
// takes only a few hundred distinct combinations of them, so an element
// holds the number of its combination in a pool the records share.  Every
// text of a new element is empty.  release_records() empties the pool with
// the records: no element made before it may be read after it.
class net_texts {
public:
	enum field { TAGT, TAGP, CFUN, INI, FN };
	using views = std::array<std::string_view, 5>;
	std::string_view get(field f) const
	{
		if (id_ >= count_)
			stale();
		return table_[id_][f];
	}
	// All five at once.
	const views& all() const
	{
		if (id_ >= count_)
			stale();
		return table_[id_];
	}
	void set(field f, std::string_view s);
	// The combination of these tags and label, no constant and no operator.
	static net_texts tagged(std::string_view tagt, std::string_view tagp, std::string_view cfun);

private:
	friend struct texts_pool;
	[[noreturn]] static void stale();
	// The pool's texts by combination, kept by the pool; before the pool
	// is first used, only the empty combination.
	static constexpr views none_{};
	inline static const views* table_ = &none_;
	inline static std::uint32_t count_ = 1;
	std::uint32_t id_ = 0;
};

// 64 bytes: a net of 20,000 operations has some 400,000 of them.
struct passigns {
	short_text trans;    // transition name without tag and task number
	short_text place;    // place name
	char io = 0;         // 'i': arc from place to transition; else an output
	char dc = 0;         // 'd': data place; else a control place
	char mark = 0;       // data net: 'C', 'V', 'I', 'O' or none
	int cncr = 0;        // data net: cnct of the operation
	int taskno = 0;      // task called, on task-call elements of the main nets
	int step = 0;        // global control net: step of the element's cell
	net_texts texts;     // read and set through the functions below
	passigns* next = nullptr;

	std::string_view tagt() const { return texts.get(net_texts::TAGT); } // transition tag
	std::string_view tagp() const { return texts.get(net_texts::TAGP); } // place tag
	std::string_view cfun() const { return texts.get(net_texts::CFUN); } // building-step label
	std::string_view ini() const { return texts.get(net_texts::INI); }   // data net: constant operand
	std::string_view fn() const { return texts.get(net_texts::FN); }     // data net: operator fed
	void set_tagt(std::string_view s) { texts.set(net_texts::TAGT, s); }
	void set_tagp(std::string_view s) { texts.set(net_texts::TAGP, s); }
	void set_ini(std::string_view s) { texts.set(net_texts::INI, s); }
	void set_fn(std::string_view s) { texts.set(net_texts::FN, s); }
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

void draw_store(draw** head, draw** tail);
