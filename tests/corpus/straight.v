// Straight-line code, one operation per step.
module straight(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y, u, v;
	always @(a or b) begin
		u = a + b;
		v = u * a;
		y = v - b;
	end
endmodule
