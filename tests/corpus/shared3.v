// One adder shared by three additions.
module shared3(a, b, c, y);
	input [7:0] a, b, c;
	output [15:0] y;
	reg [15:0] y, s, t;
	always @(a or b or c) begin
		s = a + b;
		t = s + c;
		y = t + a;
	end
endmodule
