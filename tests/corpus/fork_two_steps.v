// A module of two steps whose then-branch is a fork: the fork's join cell
// writes the two-step places dd2 and od2 that the first cell waits for.
module fork_two_steps(a, b, y, e, f);
	input [7:0] a, b;
	output [7:0] y, e, f;
	reg [7:0] y, e, f;
	always @(a or b) begin
		if (a < b)
			fork
				e = a + b;
				f = a - b;
			join
		else
			y = a;
	end
endmodule
