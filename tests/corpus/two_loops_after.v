// Two loops in a row and a statement after the second: the cell after the
// second loop waits for that loop's false outcome (cb2), not the first's.
module two_loops_after(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z, k;
	always @(a or b) begin
		k = 0;
		y = a;
		while (k < 2) begin
			y = y + b;
			k = k + 1;
		end
		k = 0;
		while (k < 3) begin
			y = y - 1;
			k = k + 1;
		end
		z = y + a;
	end
endmodule
