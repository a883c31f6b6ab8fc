// A loop in each branch of an if, their conditions at the same step: each
// loop's cells take its own comparison's outcomes (ca2/cb2, ca3/cb3).
module loops_in_both_branches(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(a or b) begin
		y = 0;
		if (a == 6) begin
			k = 0;
			while (k < 2) begin
				y = y + a;
				k = k + 1;
			end
		end else begin
			k = 0;
			while (k < 3) begin
				y = y + b;
				k = k + 1;
			end
		end
		y = y + 1;
	end
endmodule
