// An if without else after the first step of a branch of an if without
// else: the inner comparison and the cell after it go on along the branch.
// Two-bit inputs make both comparisons come out either way on few vectors.
module if_in_branch(x, b, c, w);
	input [1:0] x, b, c;
	output [7:0] w;
	reg [7:0] w, a, y, z;
	always @(x or b or c) begin
		a = x + 1;
		if (a == b) begin
			y = a + 2;
			if (y == c) begin
				z = y + 1;
				w = z + 3;
			end
		end
	end
endmodule
