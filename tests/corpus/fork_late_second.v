// A fork in each branch of an if: the second fork branches of both hold a
// multiplier of their own, so the else-branch's second fork branch starts
// a step late (the then-branch holds that multiplier at the fork's first
// step) while its first branch starts at once.
module fork_late_second(a, b, c, s, y, z);
	input [7:0] a, b, c, s;
	output [7:0] y, z;
	reg [7:0] y, z, w;
	always @(a or b or c or s) begin
		w = 0;
		if (s > a)
			fork
				y = a - b;
				z = a * b;
			join
		else
			fork
				y = a - c;
				begin
					z = b * c;
					w = z + a;
				end
			join
		z = z + w;
	end
endmodule
