// Test support for the environment: every GUI test program runs against
// its own Xvfb server, started on a free display before the first test and
// ended after the last (a GoogleTest global environment; link xvfb.cpp into
// the test program).  DISPLAY names the server while the tests run.
#pragma once

#include <string>

// The display the server runs on (":N"), empty before it started.
const std::string& xvfb_display();
