// Net element records.
//
// A net (data net, local control net, global control net) is a list of
// passigns records, one per arc between a transition and a place, so a
// transition with three places takes three neighbouring records.  A draw
// record condenses one Rodov cell of a global control net for the diagram.
// Both programs use them: the engine builds them, the environment reads
// them back from the files the engine writes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// A net element's tag or building-step label: one of a few dozen texts
// ("m_\n", "t_\n", "p1" ... for tags), kept once in a pool for the whole
// program, so that an element holds a pointer instead of a text.  Reads as
// a constant std::string; a new value is given by assignment.
class pooled_text {
public:
	pooled_text() = default;
	pooled_text& operator=(std::string_view s);
	const std::string& str() const { return *text_; }
	operator const std::string&() const { return *text_; }
	operator std::string_view() const { return *text_; }
	bool empty() const { return text_->empty(); }
	size_t size() const { return text_->size(); }
	char operator[](size_t i) const { return (*text_)[i]; }
	std::string substr(size_t pos, size_t n = std::string::npos) const
	{
		return text_->substr(pos, n);
	}

private:
	static const std::string empty_text;
	const std::string* text_ = &empty_text;
};

inline bool operator==(const pooled_text& a, std::string_view b)
{
	return a.str() == b;
}

// A text that most elements leave empty (a constant operand, the operator
// a place feeds): it takes no storage until it is given one, so that an
// element is a pointer wide instead of a string wide for it.  Reads as a
// constant std::string; a new value is given by assignment.
class rare_text {
public:
	rare_text() = default;
	rare_text(const rare_text& o) { *this = o.str(); }
	rare_text& operator=(const rare_text& o)
	{
		if (this != &o)
			*this = o.str();
		return *this;
	}
	rare_text& operator=(std::string_view s)
	{
		if (s.empty())
			text_.reset();
		else if (text_)
			text_->assign(s);
		else
			text_ = std::make_unique<std::string>(s);
		return *this;
	}
	const std::string& str() const { return text_ ? *text_ : empty_text; }
	operator const std::string&() const { return str(); }
	operator std::string_view() const { return str(); }
	bool empty() const { return !text_; }
	size_t size() const { return str().size(); }
	char operator[](size_t i) const { return str()[i]; }

private:
	static const std::string empty_text;
	std::unique_ptr<std::string> text_;
};

inline bool operator==(const rare_text& a, std::string_view b)
{
	return a.str() == b;
}

struct passigns {
	std::string trans;   // transition name without tag and task number
	std::string place;   // place name
	char io = 0;         // 'i': arc from place to transition; else an output
	char dc = 0;         // 'd': data place; else a control place
	char mark = 0;       // data net: 'C', 'V', 'I', 'O' or none
	int cncr = 0;        // data net: cnct of the operation
	rare_text ini;       // data net: text of a constant operand
	rare_text fn;        // data net: operator or function the place feeds
	pooled_text tagt;    // transition tag: "m_", "t_", "p1" ...
	pooled_text tagp;    // place tag
	int taskno = 0;      // task called, on task-call elements of the main nets
	int step = 0;        // global control net: step of the element's cell
	// Label of the building step (diagnostic only): a net of 10,000
	// operations has some 200,000 elements and a few dozen labels.
	pooled_text cfun;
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

void draw_store(draw** head, draw** tail);
