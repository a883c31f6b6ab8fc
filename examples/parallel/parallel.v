// Two sums computed in parallel branches of a fork, then their product.
module parallel(a, b, c, d, y);
	input [7:0] a, b, c, d;
	output [15:0] y;
	reg [15:0] y;
	reg [7:0] e, f;

	always @(a or b or c or d) begin
		fork
			e = a + b;
			f = c + d;
		join
		y = e * f;
	end
endmodule
