// A loop whose condition is the module's first step, with a one-step body:
// the module starts with the entry cell ddc1, which waits for the ring's
// last places and writes the step-0 places d and o, where the condition
// cell waits and where the body's dummy cell brings the token back.
module loop_first(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(a or b) begin
		while (k < 3)
			k = k + 1;
		y = a + k;
	end
endmodule
