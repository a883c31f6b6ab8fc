// An if without else at the start of a then-branch, then more statements
// of that branch: the cell after the nested if waits for its done place
// once (its extra done input was the same place, read twice).
module if_then_more(s, a, b, y, z);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(s or a or b) begin
		z = b;
		y = a;
		if (s == 0) begin
			if (a > b)
				z = a * b;
			y = y + 1;
		end else
			y = b;
	end
endmodule
