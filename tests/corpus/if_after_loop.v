// An if right after a loop: the comparison's cell is the loop's exit,
// waiting for the loop's o{L} and its false outcome.
module if_after_loop(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(a or b) begin
		y = a;
		for (k = 0; k < 2; k = k + 1)
			y = y + b;
		if (y == b)
			y = 0;
		else
			y = y - 1;
	end
endmodule
