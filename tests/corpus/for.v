// A for loop, then a statement after it.
module for_loop(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y, s;
	reg [7:0] i;
	always @(a or b) begin
		s = a;
		for (i = 0; i < 4; i = i + 1)
			s = s * b;
		y = s - a;
	end
endmodule
