// Sub-nets of the operations that need no function unit: plain assignments,
// comparisons, and the merge transition of a target with several writers.
#pragma once

#include "common/records.h"

#include <string>

// Plain assignment r with slot counter s; returns s + 1.
int pnorm_assign(assign* r, int s);

// Comparison r; shared is 1 when another record has r's cnct and fork (the
// start place then carries the slot letter).  Returns s unchanged.
int pcmp_assign(assign* r, int shared, int s);

// The merge transition {lhs}a of r's target, built at the first writer of a
// multi-writer target met in this net; every target is registered.
void pvar_assign(assign* r, int s);

// 1 when the local control net (lc_start) splits the step of start place x
// into several lettered slots (see dtass.cpp for the exact test).
int test_lc_net_ltr(const std::string& x, int letter);
