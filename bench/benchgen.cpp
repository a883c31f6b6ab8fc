// druv-benchgen: writes a Verilog design of n operations on standard output,
// the same design for the same arguments on every machine.
//
//   druv-benchgen straight N [SEED]   one always block, 16-bit registers,
//                                     N assignments of one +, - or * each
//                                     over N/8 variables (at least 2),
//                                     named r0, r1, ... (v1 would also be
//                                     the name of the nets' select place v1)
//   druv-benchgen mix N [SEED]        the same operations, cut into blocks
//                                     that are plain, if/else, while loops,
//                                     fork/join (six at most) and calls of
//                                     two tasks
//
// Every assignment, comparison and task call counts as one operation.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A small linear congruential generator of our own, so that the designs do
// not depend on the C library's rand().
struct lcg {
	unsigned long long s;
	unsigned next(unsigned bound)
	{
		s = s * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<unsigned>((s >> 33) % bound);
	}
};

struct design {
	lcg rng;
	int vars = 2;
	int ops = 0;   // operations written so far
	std::string body;

	std::string var() { return "r" + std::to_string(rng.next(static_cast<unsigned>(vars))); }

	// An operand: mostly a variable, sometimes an input or a constant.
	std::string operand()
	{
		unsigned k = rng.next(16);
		if (k == 0)
			return "a";
		if (k == 1)
			return "b";
		if (k == 2)
			return std::to_string(1 + rng.next(9));
		return var();
	}

	void line(int indent, const std::string& text)
	{
		body.append(static_cast<size_t>(indent), '\t');
		body += text;
		body += '\n';
	}

	void operation(int indent)
	{
		static const char ops3[] = {'+', '-', '*'};
		char op = ops3[rng.next(3)];
		line(indent, var() + " = " + operand() + " " + op + " " + operand() + ";");
		ops++;
	}

	void condition(std::string& text)
	{
		static const char* const cmps[] = {">=", "==", "<", ">"};
		text = var() + " " + cmps[rng.next(4)] + " " + operand();
		ops++;
	}
};

void header(std::FILE* out, int vars, bool tasks)
{
	std::fprintf(out, "module bench(a, b, y);\n");
	std::fprintf(out, "\tinput [15:0] a, b;\n\toutput [15:0] y;\n\treg [15:0] y;\n");
	for (int i = 0; i < vars; i++)
		std::fprintf(out, "\treg [15:0] r%d;\n", i);
	if (tasks) {
		std::fprintf(out, "\n\ttask tska;\n\t\tinput [15:0] p, q;\n\t\toutput [15:0] s;\n"
				  "\t\tbegin\n\t\t\ts = p + q;\n\t\tend\n\tendtask\n");
		std::fprintf(out, "\n\ttask tskb;\n\t\tinput [15:0] p, q;\n\t\toutput [15:0] s;\n"
				  "\t\tbegin\n\t\t\ts = p * q;\n\t\tend\n\tendtask\n");
	}
	std::fprintf(out, "\n\talways @(a or b) begin\n");
}

void footer(std::FILE* out, design& d)
{
	std::fputs(d.body.c_str(), out);
	std::fprintf(out, "\t\ty = r0 + r1;\n\tend\nendmodule\n");
}

void straight(design& d, int n)
{
	while (d.ops < n - 1)
		d.operation(2);
}

// Blocks of up to 12 operations, each of one kind.  At most FORKS blocks
// are forks: the schedule adds the steps reached so far at every join, so
// step numbers double from one fork to the next, and druv refuses a design
// whose steps would pass 1,000,000,000.
const int FORKS = 6;

void mix(design& d, int n)
{
	int forks = 0;
	while (d.ops < n - 1) {
		int left = n - 1 - d.ops;
		int size = 4 + static_cast<int>(d.rng.next(9));
		if (size > left)
			size = left;
		unsigned kind = size < 4 ? 0 : d.rng.next(5);
		if (kind == 3 && forks++ >= FORKS)
			kind = 0;
		std::string cond;
		switch (kind) {
		case 0: // plain
			for (int i = 0; i < size; i++)
				d.operation(2);
			break;
		case 1: // if/else
			d.condition(cond);
			d.line(2, "if (" + cond + ") begin");
			for (int i = 0; i < (size - 1) / 2; i++)
				d.operation(3);
			d.line(2, "end else begin");
			for (int i = (size - 1) / 2; i < size - 1; i++)
				d.operation(3);
			d.line(2, "end");
			break;
		case 2: // while loop
			d.condition(cond);
			d.line(2, "while (" + cond + ") begin");
			for (int i = 0; i < size - 1; i++)
				d.operation(3);
			d.line(2, "end");
			break;
		case 3: // fork/join of two or three branches
		{
			int branches = 2 + static_cast<int>(d.rng.next(2));
			d.line(2, "fork");
			for (int b = 0; b < branches; b++) {
				d.line(3, "begin");
				for (int i = b; i < size; i += branches)
					d.operation(4);
				d.line(3, "end");
			}
			d.line(2, "join");
			break;
		}
		default: // task calls between plain operations
			for (int i = 0; i < size; i++) {
				if (i % 3 == 1) {
					d.line(2, std::string(d.rng.next(2) ? "tska(" : "tskb(") + d.operand()
						  + ", " + d.operand() + ", " + d.var() + ");");
					d.ops++;
				} else {
					d.operation(2);
				}
			}
			break;
		}
	}
}

int usage()
{
	std::fprintf(stderr, "usage: druv-benchgen straight|mix N [SEED]\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || argc > 4)
		return usage();
	bool is_mix = std::strcmp(argv[1], "mix") == 0;
	if (!is_mix && std::strcmp(argv[1], "straight") != 0)
		return usage();
	char* end = nullptr;
	long n = std::strtol(argv[2], &end, 10);
	if (*end != '\0' || n < 2 || n > 10000000)
		return usage();
	unsigned long long seed = 1;
	if (argc == 4) {
		seed = std::strtoull(argv[3], &end, 10);
		if (*end != '\0')
			return usage();
	}

	design d;
	d.rng.s = seed;
	d.vars = static_cast<int>(n / 8 < 2 ? 2 : n / 8);
	if (is_mix)
		mix(d, static_cast<int>(n));
	else
		straight(d, static_cast<int>(n));
	header(stdout, d.vars, is_mix);
	footer(stdout, d);
	return std::fflush(stdout) == 0 ? 0 : 1;
}
