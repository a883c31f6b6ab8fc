// Two loops with no statement between them, the first with a one-step
// body: the first loop's exit cell takes its false outcome (cb1) to the
// places the second loop's condition cell waits for, and the one-step body
// goes back to its condition cell itself.
module loops_adjacent(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k, j;
	always @(a or b) begin
		k = 0;
		j = 0;
		y = a;
		while (k < 2)
			k = k + 1;
		while (j < 3) begin
			y = y - b;
			j = j + 1;
		end
		y = y + k;
	end
endmodule
