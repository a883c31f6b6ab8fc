// An if as the first statement of a second loop: it is an if inside the
// loop (only the first loop's ifs were once), so its cell is the loop's
// first body cell, and the loop's exit takes the loop's own outcome.
module if_in_second_loop(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z, k;
	always @(a or b) begin
		z = 0;
		for (k = 0; k < 2; k = k + 1)
			z = z + a;
		y = b;
		for (k = 0; k < 1; k = k + 1)
			if (z != 7)
				y = y * 2;
	end
endmodule
