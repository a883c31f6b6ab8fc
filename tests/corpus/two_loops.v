// Two loops in a row, the module ending in the second: the exit of the
// second loop takes the false outcome of its own comparison (cb2).
module two_loops(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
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
	end
endmodule
