// fork/join inside a loop.
module fork_loop(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y, e, f;
	reg [7:0] k;
	always @(a or b) begin
		e = a;
		f = b;
		k = 0;
		while (k < 2) begin
			fork
				e = e + a;
				f = f - b;
			join
			k = k + 1;
		end
		y = e * f;
	end
endmodule
