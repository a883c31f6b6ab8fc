// Two fork branches call one function, and the first call's branch goes on:
// the function's one unit takes the first call at the fork's first step and
// the second a step later, when the first branch's next cell starts the
// second branch too.
module fork_shared_fn_on(a, b, c, v, w);
	input [7:0] a, b, c;
	output [15:0] v, w;
	reg [15:0] v, w;
	function [15:0] sq;
		input [7:0] x;
		sq = x * x;
	endfunction
	always @(a or b or c) begin
		fork
			begin
				v = sq(c);
				v = v + a;
			end
			w = sq(a);
		join
		w = w + v;
	end
endmodule
