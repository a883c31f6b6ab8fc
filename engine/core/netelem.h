// The one maker of net elements, shared by the three net builders: each
// element is one arc between a transition and a place, appended to the net
// the builder names (pa_start/pa_last, lc_start/lc_last, dc_start/dc_last).
#pragma once

#include "common/netrecords.h"

#include <string>
#include <string_view>

// Appends an element to the list with this head and tail: transition trans,
// place place, direction io ('i' for an input place), place kind dc ('d' a
// data place, 'c' a control place), the current tags (tagt, tagp) and the
// building-step label cfun.  Every other field keeps its start value.
passigns* net_element(passigns** start, passigns** last, const std::string& trans,
                      const std::string& place, char io, char dc, std::string_view cfun);
