// A fork that ends a then-branch after a step of the branch: the fork's
// cells carry the branch's path (o3_1_1, o3_1_2), and its join cell
// ddc3_1 hands over where the if ends (d3, o3); the local control net
// builds no branch join for that branch.
module fork_ends_branch(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z, e, f;
	always @(a or b) begin
		if (a < b) begin
			y = b;
			fork
				e = a + b;
				f = a - b;
			join
		end else begin
			y = a;
			e = 1;
			f = 2;
		end
		z = e * f;
	end
endmodule
