// The engine's pass sequence: read the dump, schedule every task and the
// main module, build the three nets of each, write the net files and the
// drawing information.  Returns the process exit status.
#pragma once

int druv_main(int argc, const char* const* argv);
