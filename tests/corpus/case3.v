// case with three items.
module case3(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y;
	always @(s or a or b)
		case (s)
			0: y = a + b;
			1: y = a - b;
			default: y = a * b;
		endcase
endmodule
