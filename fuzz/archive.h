// Files packed into one fuzz input, and unpacked into a directory.
//
// The net-file readers (druv-check, druv-sim, druv-export) and the viewer
// read several files of one directory.  Their fuzz inputs hold all of them
// in one text, each file after a marker line of its own:
//
//     === outio
//     //inputs & outputs
//     ...
//     === outdn
//     //data net output
//     ...
//
// A marker line is "=== " and the file's name at the start of the input or
// right after a newline; the newline before a marker belongs to the file
// above it, so only the last file of an input can lack its closing newline
// (a file cut short).  Bytes before the first marker are ignored.  Only
// the names the programs read are written (outio, tasks, dat, dr, outdn,
// outlc, outdc, each of the last four also followed by one digit 1-9); a
// marker with any other name starts a file that is dropped, and a name
// given twice keeps its last file.
//
// Used by the fuzz targets and by the tests that replay their inputs
// through the programs.
#pragma once

#include <map>
#include <string>

namespace archive {

// The files of an input, by name.
std::map<std::string, std::string> unpack(const std::string& bytes);

// Writes the files into dir (which exists), after removing every file of
// the names above from it.  False when a file cannot be written.
bool write_files(const std::string& dir, const std::map<std::string, std::string>& files);

} // namespace archive
