// A loop whose condition is the module's first step and whose body has two
// steps, the module ending in the loop: the entry cell ddc1 waits for the
// places of the loop's exit cell, the last body cell goes back to o and d.
module loop_first_long(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(a or b) begin
		while (k < 2) begin
			y = a + b;
			k = k + 1;
		end
	end
endmodule
