// A loop inside a then-branch after a step of the branch, and a statement
// after the loop that ends the branch: the loop's exit cell goes on along
// the branch and, as the branch's last cell, hands over where the if ends.
module loop_then_more(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k, j;
	always @(a or b) begin
		k = 0;
		j = 0;
		y = a;
		if (a < b) begin
			y = b;
			while (k < 2) begin
				y = y + 1;
				k = k + 1;
			end
			j = j + 1;
		end else
			y = y + 2;
	end
endmodule
