// case with four items, none of them default.
module case4(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y;
	always @(s or a or b) begin
		y = a;
		case (s)
			0: y = a + b;
			1: y = a - b;
			2: y = a * b;
			3: y = b;
		endcase
	end
endmodule
