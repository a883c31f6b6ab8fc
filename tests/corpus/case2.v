// case with two items.
module case2(s, a, b, y);
	input s;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y;
	always @(s or a or b)
		case (s)
			0: y = a + b;
			default: y = a - b;
		endcase
endmodule
