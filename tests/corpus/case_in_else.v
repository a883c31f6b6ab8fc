// A case inside the else branch of an if.
module case_in_else(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y;
	always @(s or a or b)
		if (a == b)
			y = a;
		else
			case (s)
				0: y = a + b;
				default: y = a - b;
			endcase
endmodule
