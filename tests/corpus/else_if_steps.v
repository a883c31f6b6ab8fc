// An else-if whose enclosing then-branch has two steps: the nested if's
// branches must not share their places with the enclosing then-branch
// (c3_1 was both the then-branch's and the nested then-branch's step 3).
module else_if_steps(s, a, b, y, z);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(s or a or b) begin
		if (s == 0) begin
			y = a + b;
			z = y + 1;
		end else if (s == 1) begin
			y = a - b;
			z = y - 1;
		end else begin
			y = a * b;
			z = b;
		end
	end
endmodule
