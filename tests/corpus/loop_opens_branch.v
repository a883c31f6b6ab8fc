// A loop that opens the else-branch: its entry cell ddc5_2 takes the
// comparison's step (o1, d1) and false outcome (cb1) to the places the loop's
// condition cell waits for (d4_2, o4_2), which its back arcs also fill.
module loop_opens_branch(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k, j;
	always @(a or b) begin
		k = 0;
		j = 0;
		y = 0;
		if (a < b) begin
			j = a + 1;
			j = j + 2;
			j = j + 3;
		end else begin
			while (k < 2) begin
				y = y + b;
				k = k + 1;
			end
		end
		y = y + j;
	end
endmodule
