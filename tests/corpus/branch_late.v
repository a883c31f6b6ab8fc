// The else-branch's only statement needs the multiplier, which the
// then-branch holds in the step after the comparison, so the schedule
// starts the else-branch a step later: its first cell still waits for the
// comparison's step (o1) and its false outcome (cb1).
module branch_late(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(a or b) begin
		if (a < b)
			y = a * b;
		else
			z = a * a;
		y = y + 1;
	end
endmodule
