// Links between pipeline stages in the data net: the lhsp list of the
// targets of the stage built last (read by the stage rule of the shared
// units) and the pipeline register arcs of the shared-unit output
// transitions of stages 1 and 2.
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <string>

// checkaddlhsp_list for every record of the list.
void checkaddlhsp(const assign* list);

// Unless r is a comparison: the 1-based position of r's target in the lhsp
// list (the same text up to its newline), appended when absent; the entry's
// ival1 becomes 1.  0 for a comparison.
int checkaddlhsp_list(const assign* r);

// 1 when the name does not begin with "cmp" and some lhsp entry begins with
// the name's text (cut at a space), else 0.
int checklhsp_list(const std::string& name);

// Stage rule: in stage 2 or later an operand place that the previous stage
// writes belongs to that stage's net: the element's place tag gets the
// previous stage's digit ("p3" becomes "p2").
void stage_operand_tag(passigns* e, const std::string& operand, int stage);

// Stage 1 only: the output transition {T} also writes the place pv1, which
// the Rodov cells of stage 2 wait for.
void chkp2v(const assign* r, int stage);

// The pipeline register arcs of the output transition {T}: in stage 1 it
// waits for c1out, which the register p2rg1 fills from the place p2 c2out;
// in stage 2 and later {T} writes c2out.
void chkp2reg(const assign* r, int stage);
