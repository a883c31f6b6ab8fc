// fork/join at the start of the process, then a statement after the join.
module fork_start(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y;
	reg [7:0] e, f;
	always @(a or b) begin
		fork
			e = a + b;
			f = a - b;
		join
		y = e * f;
	end
endmodule
