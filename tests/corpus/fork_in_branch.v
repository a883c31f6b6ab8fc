// A fork at the start of a then-branch, a statement of the branch after
// it: the fork's join cell ddc2_1 goes on along the branch (d2_1, o2_1),
// where the branch's next cell waits.
module fork_in_branch(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, e, f;
	always @(a or b) begin
		if (a < b) begin
			fork
				e = a + b;
				f = a - b;
			join
			y = e * f;
		end else
			y = a;
	end
endmodule
