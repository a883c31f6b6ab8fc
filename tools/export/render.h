// Writing the export files, and pictures of a net drawn by Graphviz.
//
// What it offers:
// - write_file(path, text, error): creates or truncates path and writes
//   text; false with "cannot write PATH: reason" when it cannot.
// - render(dot_text, format, path, warnings, error): runs Graphviz's `dot`
//   (found in PATH) with -T and the format ("svg", "png"), without a
//   shell: the graph text goes in through a temporary file, the picture
//   comes back on dot's standard output and is written to path only when
//   dot succeeded.  dot not found, ended by a signal, a non-zero exit or an
//   empty picture is a failure; error then says which, with dot's own
//   message, and path is not written.  What dot says on standard error
//   when it succeeds (its warnings) is handed back in warnings.
#pragma once

#include <string>

namespace render {

bool write_file(const std::string& path, const std::string& text, std::string& error);

bool render(const std::string& dot_text, const std::string& format, const std::string& path,
            std::string& warnings, std::string& error);

} // namespace render
