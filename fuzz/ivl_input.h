// The Verilog source that one input of the target module's fuzz target
// (ivl_fuzz) stands for, the same text for the same bytes everywhere: the
// fuzz target compiles it through druv-iverilog, and the replay test
// (tests/fuzz) turns every saved input into the same source.
//
// An input is a header byte, a design and a list of edits:
//   header even: a design of druv-gen's generator; the next 11 bytes are
//       its seed (8 bytes, little-endian), the number of operations
//       (1 to 40), the nesting depth (0 to 3) and one bit per statement
//       kind switched off (if, case, while, for, fork, task, function);
//       missing bytes count as 0.
//   header odd: the Verilog text itself, up to the first NUL byte.
//   header bit 2 (either kind): the edits keep names declared, as said
//       below; without it they are as they were before the bit.
// The bytes after that are edits of three bytes each (kind, a, b), applied
// in turn to the source's lines; at most 24 edits are applied.  An edit
// swaps, duplicates, deletes, moves or wraps (in begin/end, fork/join, if,
// while) lines of the process's body (the lines after "always" and its
// "begin" up to the body's "end" before "endmodule"; the whole text when
// there is none); changes a range's bounds, an operator, a number, a name
// or a keyword anywhere to another of its kind; or inserts a statement
// into the body or a declaration after the module line, from lists of the
// forms the target module has to refuse or handle (a statement that names
// an array, function, task or variable of those lists that no line
// declares brings its declaration after the module line).
//
// With header bit 2, edits keep the source's names declared: a range of
// a declaration, or a bound of one, changes in every declaration of its
// names (a port's input or output and its reg alike); a declaration goes
// after the module line only; a name changes at every place
// it stands (no edit when the new name is a keyword or one the text
// already names); and a statement or a wrap brings a declaration of every
// variable, array, function, task or event of the lists (ra, ia, ka, sa,
// ma, fc...) that it names and no other line does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ivl_input {

const size_t EDITS = 24; // edits applied at most

std::string verilog_of(const uint8_t* data, size_t size);

// Whether a source's statements and items are whole as iverilog's parser
// wants them: modules of items up to their "endmodule"; begin/end,
// fork/join, case/endcase, function/endfunction and task/endtask paired
// with an "if", a loop or a label before each statement they govern;
// brackets balanced and no such frame word inside a simple statement, a
// declaration or a case label.  Not the expressions themselves, nor the
// names: a cheap check that lets the mutator below pass by most sources
// that iverilog would refuse for their syntax.
bool statements_whole(const std::string& source);

// libFuzzer's byte mutation (LLVMFuzzerMutate): data, size, max size.
using byte_mutator = size_t (*)(uint8_t*, size_t, size_t);

// The fuzz target's mutation of an input (LLVMFuzzerCustomMutator), which
// keeps the header's kind and the given text: it changes a parameter of
// the generator (and sets header bit 2), adds, changes or deletes an
// edit, or lets libFuzzer mutate the edits' bytes; then, up to 16 attempts, it keeps the first
// mutation whose source is whole (statements_whole), else the last.  One
// attempt in 32 is libFuzzer's mutation of the whole input (the text and
// the header too), kept on the same terms.  Seeded by seed; returns the
// new size, at most max_size (the input's own when its text alone is
// longer).
size_t mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed, byte_mutator bytes);

} // namespace ivl_input
