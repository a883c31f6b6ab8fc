// Two ifs in a row inside a then-branch: the second if's comparison
// follows the first if's end (o3, d3) and is no first cell of the branch,
// and its cell hands over to its own branches (o4_1).
module two_ifs_in_branch(a, b, c, y, z);
	input [7:0] a, b, c;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(a or b or c) begin
		y = 0;
		z = 0;
		if (a < b) begin
			if (a > c)
				y = a - c;
			else
				y = c - a;
			if (b < 2)
				z = b + c;
			else
				z = b - c;
		end else
			z = a + b;
		y = y + z;
	end
endmodule
