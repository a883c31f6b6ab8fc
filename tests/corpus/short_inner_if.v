// An else-branch that is an if of fewer steps than the then-branch: the
// nested if ends its branch, so its branches hand over where the outer if
// ends, not where the nested if's own branches end.
module short_inner_if(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, u;
	always @(s or a or b) begin
		if (s == 0) begin
			u = a + b;
			u = u * 2;
			y = u - 1;
		end else if (s == 1)
			y = a - b;
		else
			y = b;
		y = y + 1;
	end
endmodule
