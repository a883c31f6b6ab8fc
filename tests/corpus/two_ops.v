// Two operations in one step whose results a third one reads.
module two_ops(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, u, v;
	always @(a or b) begin
		u = a * b;
		v = a + b;
		y = u - v;
	end
endmodule
