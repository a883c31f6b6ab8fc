// A loop inside the then-branch, after a step of the branch, ending the
// branch: the loop's cells go on along the branch's path, its last body
// step hands the token back along the path, and its exit cell takes the
// loop's false outcome to the places where the if ends.
module loop_in_branch(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(s or a or b) begin
		y = a;
		if (s == 1) begin
			k = 0;
			while (k < 2) begin
				y = y + b;
				k = k + 1;
			end
		end else
			y = b;
		y = y + 1;
	end
endmodule
