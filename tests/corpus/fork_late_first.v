// A fork in an if's else-branch whose first branch starts a step late:
// the then-branch holds the multiplier at the fork's first step, so the
// branch that multiplies waits for the step after, while the other branch
// starts at once.  The fork's cell hands the late branch its token.
module fork_late_first(a, b, c, s, y, z);
	input [7:0] a, b, c, s;
	output [7:0] y, z;
	reg [7:0] y, z, w;
	always @(a or b or c or s) begin
		w = 0;
		if (s > a)
			y = a * b;
		else begin
			fork
				begin
					z = b * c;
					w = z + a;
				end
				y = a - c;
			join
		end
		z = z + w;
	end
endmodule
