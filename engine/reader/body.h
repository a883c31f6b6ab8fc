// The body reader shared by the module (process_file) and by every task
// (process_task).  Inside a task the reader differs as the task body reader
// says: records go to at_start, the task's if list is used, every "#if"
// makes a comparison, targets and operation operands keep the text after
// the last point, an operation always has two operands, a plain copy has no
// select of its own, and the first "reg" line ends the body.
#pragma once

#include <cstdio>

void read_body(std::FILE* dump, bool intask);
