// Two fork branches call one function: its one unit takes the first call
// at the fork's first step and the second a step later.  The branch of the
// second call waits for the end of the first's, which the join no longer
// waits for itself.
module fork_shared_fn(a, b, c, v, w);
	input [7:0] a, b, c;
	output [15:0] v, w;
	reg [15:0] v, w;
	function [15:0] sq;
		input [7:0] x;
		sq = x * x;
	endfunction
	always @(a or b or c) begin
		fork
			v = sq(c);
			w = sq(a);
		join
		w = w + v;
	end
endmodule
