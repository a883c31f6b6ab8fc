// A loop inside a loop, the inner loop's exit being the outer body's last
// step, then a third loop: the cell after the inner loop hands the token
// back to the outer condition, and every loop cell takes the outcome of
// its own loop's comparison (ca3, cb3 for the third).
module nested_loops(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z, i, j;
	always @(a or b) begin
		i = 0;
		y = a;
		while (i < 2) begin
			j = 0;
			while (j < 2) begin
				y = y + b;
				j = j + 1;
			end
			i = i + 1;
		end
		z = y;
		for (i = 0; i < 3; i = i + 1)
			z = z - 1;
	end
endmodule
