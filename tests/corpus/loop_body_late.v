// A loop in the else-branch whose body the schedule starts two steps after
// the loop's condition, because the then-branch holds the adder in the
// step between: the first body cell waits for the condition's o{L} and the
// loop's true outcome.
module loop_body_late(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k, j;
	always @(a or b) begin
		j = 0;
		y = 0;
		if (a < b) begin
			j = a + 1;
			j = j + 2;
			j = j + 3;
			j = j + 4;
		end else begin
			k = 0;
			while (k < 2) begin
				y = y + b;
				k = k + 1;
			end
		end
		y = y + j;
	end
endmodule
