// A small arithmetic unit: a case on the operation code.
module alu(op, a, b, y);
	input [1:0] op;
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y;

	always @(op or a or b) begin
		case (op)
			0: y = a + b;
			1: y = a - b;
			2: y = a * b;
			default: y = a;
		endcase
	end
endmodule
