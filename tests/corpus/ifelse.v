// if/else, one operation in each branch.
module ifelse(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y;
	always @(a or b)
		if (a == b)
			y = a + b;
		else
			y = a - b;
endmodule
