// An else-branch that opens with a nested if and has a statement after it:
// that statement's cell follows the nested if's end, and is no first cell
// of the else-branch.
module else_after_nested(a, b, c, y, z);
	input [7:0] a, b, c;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(a or b or c) begin
		y = 0;
		z = 0;
		if (a < b)
			y = a * b;
		else begin
			if (c == 1)
				y = b * c;
			else
				z = a * c;
			z = z + 1;
		end
		y = y + z;
	end
endmodule
