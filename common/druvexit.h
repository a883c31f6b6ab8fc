// The one way the engine ends the process early (a file that cannot be
// created or written, memory exhausted).  It calls std::exit; it lives in a
// file of its own so a program that runs the engine many times in one
// process (the fuzz target) can link its own version that returns control
// to it instead.
#pragma once

[[noreturn]] void druv_exit(int status);
