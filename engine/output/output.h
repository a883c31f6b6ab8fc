// Net files: the data net, the global control net and the local control net
// of every task and of the main module as fixed-column text tables, one line
// per net element, and the module's port lines.
//
//   outdn, outdc, outlc      the main module's nets
//   outdn1, outdc1, ...      the nets of the k-th task ('0' + k)
//   outio                    the module line and its port lines, as read
//
// A text cell prints its field up to the terminator and pads with spaces to
// 13 characters, so lines carry trailing spaces.  A file that cannot be
// created ends the run (engine/core/files.h).
#pragma once

#include "common/netrecords.h"
#include "common/records.h"

#include <cstdio>

// The columns a net file carries.
enum net_kind { NET_DATA, NET_GLOBAL, NET_LOCAL };

// Writes every net file, then the port list to outio (opened by the driver).
void generate_files(std::FILE* outio);

// The current data net (pa_start), global control net (dc_start) or local
// control net (lc_start) to the named file: title, header, one line each.
void gen_petri_file(const char* name);
void gen_dc_file(const char* name);
void gen_lc_file(const char* name);

// One line per element of the list, with the columns of the kind.
void pwrite_file(std::FILE* out, const passigns* list, net_kind kind);

// The transition and place name columns of one element (tag, task number,
// "add"/"sub"/"mul" for a unit, name, padding).
void write_trans(std::FILE* out, const passigns* e);
void write_place(std::FILE* out, const passigns* e, net_kind kind);

// The title line and the io lines, each exactly as stored.
void gen_io_file(std::FILE* out, const dlist* iolist);
