/*
 * Turns the command words into global settings, walking from index 2 with one cursor. Each word is
 * tried against the unit prefixes, then "-opt", then "-P", and the cursor moves past whatever
 * values it takes. A refusal returns at once with status 2, and settings made by earlier words
 * stay in force.
 */
#include "options.h"

#include "common/tstring.h"
#include "engine/core/globals.h"

#include <cctype>
#include <cstdlib>

namespace {

bool begins(const char* word, const char* prefix)
{
	return cmp_str(prefix, word, 0) == 0;
}

bool begins_with_letter(const char* word)
{
	return std::isalpha(static_cast<unsigned char>(word[0])) != 0;
}

void append_pipe_name(const char* name)
{
	nameliststore(&pn_start, &pn_last);
	pn_last->name = name;
}

} // namespace

option_result parse_options(int argc, const char* const* argv)
{
	struct unit_option {
		const char* prefix;
		int* count;
	};
	const unit_option units[] = {{"-add", &NOADD}, {"-sub", &NOSUB}, {"-mul", &NOMUL}};

	NOADD = NOSUB = NOMUL = 1;
	option_result r;
	int i = 2;
	while (i < argc) {
		const char* word = argv[i];
		bool taken = false;
		for (const unit_option& u : units) {
			if (!begins(word, u.prefix))
				continue;
			if (i + 1 >= argc) {
				r.status = 2;
				r.message = std::string("druv: option ") + word + " needs a unit count";
				return r;
			}
			// Text with no leading number converts to 0, which the range test refuses; "4x" counts
			// as 4.
			int n = std::atoi(argv[i + 1]);
			if (n < 1 || n > 10) {
				r.status = 2;
				r.message = std::string("druv: option ") + word + " takes a unit count from 1 to 10, not '" +
				            argv[i + 1] + "'";
				return r;
			}
			*u.count = n;
			i += 2;
			taken = true;
			break;
		}
		if (taken)
			continue;
		i++;
		if (begins(word, "-opt")) {
			OPTON = 1;
			continue;
		}
		if (!begins(word, "-P"))
			continue;
		if (i >= argc) {
			r.status = 2;
			r.message = std::string("druv: option ") + word + " needs a function name";
			return r;
		}
		PIPEON = 2;
		append_pipe_name(argv[i++]);
		// For "-P f g -add 2" this stores f and g, then stops at "-add" for the outer loop to
		// handle.
		while (i < argc && begins_with_letter(argv[i]))
			append_pipe_name(argv[i++]);
	}
	std::printf("NOADD=%i argv1=%s argv2=%s\n", NOADD, argc > 1 ? argv[1] : "(null)",
	            argc > 2 ? argv[2] : "(null)");
	return r;
}

bool funcs_only(int argc, const char* const* argv)
{
	return argc > 2 && std::string_view(argv[2]) == "-*";
}
