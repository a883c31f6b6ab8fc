// libFuzzer target over the iverilog target module: an input stands for a
// Verilog source (ivl_input.h: a druv-gen design or a given text, then
// edits of its lines), which is compiled by druv-iverilog in a scratch
// directory, and the dump it writes is read by the engine as a second
// check.
//
// druv-iverilog runs as users run it, started without a shell (tools/
// spawn) under timeout(1): LIMIT seconds, then SIGABRT to the whole
// compiler (the driver, the preprocessor and ivl, which loads our
// module), then SIGKILL.  The module of this build is compiled with
// AddressSanitizer and UndefinedBehaviorSanitizer and the sanitizers'
// runtime is preloaded into ivl (this build's druv-ivl/ivl is a script
// that does so), so a fault of the module is reported on standard error
// with its stack; a signal or an abort anywhere in ivl is reported the
// same way.
//
// A finding (the process aborts, libFuzzer saves the input):
//   - a sanitizer report or a timeout whose stack passes through the
//     module (its sources or druv.tgt);
//   - an undefined-behaviour report (only the module is instrumented);
//   - a refusal (non-zero status) that says nothing on standard error, or
//     that leaves a dump behind;
//   - success without a dump;
//   - a dump that the engine (run in this process, as in druv_fuzz.cpp)
//     refuses or does not get through: the module promises to refuse what
//     druv cannot read.
// Inputs are mutated by ivl_input::mutate, which keeps the given texts and
// the header's kind and tries for sources whose statements are whole, so
// that fewer of them end in iverilog's syntax errors.
//
// iverilog refusing the source, or our module refusing it with a message,
// is no finding.  A crash or hang of iverilog itself, outside the module,
// is none either; such inputs are kept in $IVL_FUZZ_OWN (when set) for
// reporting upstream, and counted at the end.
#include "common/druvexit.h"
#include "engine/core/globals.h"
#include "engine/driver/druv.h"
#include "fuzz/ivl_input.h"
#include "fuzz/scratch.h"
#include "tools/spawn/spawn.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef DRUV_IVERILOG
#error "DRUV_IVERILOG names the druv-iverilog of the sanitized module"
#endif

namespace {

const char* const LIMIT = "20"; // seconds for one compilation

struct exit_called {
	int status;
};

bool running = false;
std::string scratch_dir;
int home_fd = -1;
unsigned long own_faults = 0; // crashes and hangs of iverilog itself

// What became of the inputs, printed every 200 inputs: a dump read by druv,
// a refusal of our module ("Code generation had N error(s)"), a refusal of
// iverilog before the module ran.
unsigned long inputs = 0, dumps = 0, module_refusals = 0, iverilog_refusals = 0;

void count(unsigned long& what)
{
	what++;
	if (++inputs % 200 == 0)
		std::fprintf(stderr, "ivl_fuzz: %lu inputs: %lu dumps read by druv, %lu refused by the module, "
		             "%lu refused by iverilog, %lu faults of iverilog itself\n",
		             inputs, dumps, module_refusals, iverilog_refusals, own_faults);
}

bool has(const std::string& text, const char* what)
{
	return text.find(what) != std::string::npos;
}

// Empties the scratch directory (it holds only plain files).
void clear_scratch()
{
	DIR* d = opendir(scratch_dir.c_str());
	if (!d)
		std::abort();
	while (dirent* e = readdir(d))
		if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
			unlink((scratch_dir + "/" + e->d_name).c_str());
	closedir(d);
}

bool exists(const std::string& path)
{
	return access(path.c_str(), F_OK) == 0;
}

[[noreturn]] void finding(const char* what, const spawn::result& r)
{
	std::fprintf(stderr, "ivl_fuzz: %s (druv-iverilog: %s)\n--- its standard error:\n%s\n---\n", what,
	             spawn::describe(r).c_str(), r.err.c_str());
	std::abort();
}

// The module's stack: its sources or its file name.
bool in_module(const std::string& err)
{
	return has(err, "ivltarget/") || has(err, "druv.tgt") || has(err, "target_design");
}

void keep_own_fault(const uint8_t* data, size_t size, const spawn::result& r)
{
	count(own_faults);
	std::fprintf(stderr, "ivl_fuzz: iverilog itself failed outside the module (%s), %lu so far\n",
	             spawn::describe(r).c_str(), own_faults);
	const char* dir = std::getenv("IVL_FUZZ_OWN");
	if (!dir)
		return;
	std::string path = std::string(dir) + "/own-" + std::to_string(getpid()) + "-" + std::to_string(own_faults);
	if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
		std::fwrite(data, 1, size, f);
		std::fclose(f);
	}
}

void run_engine()
{
	const char* argv[] = {"druv", "dat", nullptr};
	int fds = scratch::count_open_fds();
	engine_reset();
	running = true;
	int status = 0;
	try {
		status = druv_main(2, argv);
	} catch (const exit_called& e) {
		status = e.status;
	}
	running = false;
	engine_reset();
	std::fflush(stdout);
	if (status != 0) {
		std::fprintf(stderr, "ivl_fuzz: druv refused the dump that the target module wrote (status %d)\n", status);
		std::abort();
	}
	if (scratch::count_open_fds() != fds) {
		std::fprintf(stderr, "ivl_fuzz: druv left a file open\n");
		std::abort();
	}
}

} // namespace

void druv_exit(int status)
{
	if (running)
		throw exit_called{status};
	std::exit(status);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	scratch_dir = scratch::make_dir("ivl_fuzz");
	home_fd = open(".", O_RDONLY | O_DIRECTORY);
	if (home_fd < 0)
		std::abort();
	// For ivl, into which this build's druv-ivl/ivl preloads the
	// sanitizers' runtime: this process's own sanitizers have read their
	// options already.  ivl frees little of what it allocates, so leaks
	// are not looked for.
	setenv("ASAN_OPTIONS", "detect_leaks=0:handle_abort=1:handle_segv=1:allocator_may_return_null=1", 1);
	setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);
	return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed)
{
	return ivl_input::mutate(data, size, max_size, seed, LLVMFuzzerMutate);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string source = ivl_input::verilog_of(data, size);
	clear_scratch();
	{
		std::FILE* f = std::fopen((scratch_dir + "/design.v").c_str(), "wb");
		if (!f)
			std::abort();
		std::fwrite(source.data(), 1, source.size(), f);
		std::fclose(f);
	}
	spawn::request rq;
	rq.argv = {"/usr/bin/timeout", "-s", "ABRT", "-k", "5", LIMIT, DRUV_IVERILOG, "-o", "dat", "design.v"};
	rq.dir = scratch_dir;
	spawn::result r = spawn::run(rq);
	if (!r.started) {
		std::fprintf(stderr, "ivl_fuzz: %s\n", r.error.c_str());
		std::exit(1);
	}
	const std::string& err = r.err;
	bool report = has(err, "ERROR: AddressSanitizer") || has(err, "ERROR: LeakSanitizer");
	bool timed_out = r.status == 124 || r.status == 137;
	if (has(err, "runtime error:"))
		finding("undefined behaviour in the target module", r);
	if ((report || timed_out || r.signaled) && in_module(err))
		finding(timed_out ? "the target module did not end" : "the target module crashed", r);
	if (report || timed_out || r.signaled || r.status > 128) {
		keep_own_fault(data, size, r);
		return 0;
	}
	bool dump = exists(scratch_dir + "/dat");
	if (r.status != 0) {
		if (err.find_first_not_of(" \t\n") == std::string::npos)
			finding("a refusal without a message", r);
		if (dump)
			finding("a refusal left a dump behind", r);
		count(has(err, "Code generation had") ? module_refusals : iverilog_refusals);
		return 0;
	}
	if (!dump)
		finding("success without a dump", r);

	if (chdir(scratch_dir.c_str()) != 0)
		std::abort();
	run_engine();
	count(dumps);
	if (fchdir(home_fd) != 0)
		std::abort();
	return 0;
}
