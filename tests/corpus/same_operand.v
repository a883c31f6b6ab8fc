// One variable as both operands: a * a on a unit, a == a in a comparison.
// Each operation reads the place once per operand.
module same_operand(a, y, z);
	input [7:0] a;
	output [15:0] y;
	output [7:0] z;
	reg [15:0] y;
	reg [7:0] z;
	always @(a) begin
		y = a * a;
		if (a == a) z = a; else z = 0;
	end
endmodule
