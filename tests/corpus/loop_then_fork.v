// A loop with a one-step body followed by a fork whose first branch has two
// steps, so the list holds the second branch's record at the loop's end
// step apart from the first's: the dummy cell that takes the body's token
// back to the condition is built once, not once for each fork branch.
module loop_then_fork(a, b, y, z);
	input [7:0] a, b;
	output [7:0] y, z;
	reg [7:0] y, z, k;
	always @(a or b) begin
		k = 0;
		while (k < 2)
			k = k + 1;
		fork
			begin
				y = a + k;
				y = y * 2;
			end
			z = b - k;
		join
	end
endmodule
