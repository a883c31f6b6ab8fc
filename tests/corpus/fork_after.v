// fork/join after another statement whose result a branch reads.
module fork_after(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y;
	reg [7:0] s, d, e;
	always @(a or b) begin
		s = a + b;
		fork
			d = s - b;
			e = s * a;
		join
		y = d + e;
	end
endmodule
