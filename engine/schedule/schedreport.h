// Schedule reports: fixed-column tables of the scheduled assign records, one
// row per record in list order.
//
//   dat1          print_a: the schedule report the environment shows
//   schd          ftest_a: one table per task ("task") and one for the main
//                 module ("main"), appended to the open schd stream
//   standard out  test_a: the same kind of table, for following a run
//
// A text cell prints its field up to the first newline and pads it with
// spaces to the column width (a longer text pushes the rest of the row to
// the right); an fn with a '.' prints from its first '.' on.  A number cell
// prints the number in decimal followed by a fixed count of spaces.
#pragma once

#include "common/records.h"

#include <cstdio>
#include <string>

// Writes the dat1 report of list to out: the "//scheduling complete" line,
// the header, the rows and an empty line.
void write_dat1(std::FILE* out, const assign* list);

// Creates (or truncates) dat1 in the working directory and writes the report
// of list into it.  A dat1 that cannot be created or written ends the run
// with a message naming it (exit status 1).
void print_a(const assign* list);

// Appends one table of list, titled "//assign_test_" + title, to schd.
void ftest_a(std::FILE* schd, const assign* list, const std::string& title);

// Writes the same kind of table, with ind1 and pipe1 columns, to standard
// output; test_a_to writes it to any stream.
void test_a(const assign* list, const std::string& title);
void test_a_to(std::FILE* out, const assign* list, const std::string& title);
