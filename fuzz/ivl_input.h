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
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ivl_input {

std::string verilog_of(const uint8_t* data, size_t size);

} // namespace ivl_input
