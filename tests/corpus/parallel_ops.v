// Independent operations that share steps under -add 2 -mul 2.
module parallel_ops(a, b, c, d, y);
	input [7:0] a, b, c, d;
	output [15:0] y;
	reg [15:0] y, p, q, r, s, t, u;
	always @(a or b or c or d) begin
		p = a * b;
		q = c * d;
		r = a + c;
		s = b + d;
		t = p + q;
		u = r * s;
		y = t - u;
	end
endmodule
