// Three loops in a row with nothing between them, the module ending in the
// third: each loop's exit leads into the next loop's condition cell.
module three_loops(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k, j, i;
	always @(a or b) begin
		k = 0;
		j = 0;
		i = 0;
		y = a;
		while (k < 2) begin
			y = y + b;
			k = k + 1;
		end
		while (j < 3)
			j = j + 1;
		while (i < 3) begin
			y = y + j;
			i = i + 1;
		end
	end
endmodule
