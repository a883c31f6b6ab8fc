// One function to pipeline (druv -P sq).
module pipe1(x, y);
	input [7:0] x;
	output [15:0] y;
	reg [15:0] y, q;
	function [15:0] sq;
		input [7:0] v;
		sq = v * v;
	endfunction
	always @(x) begin
		q = sq(x);
		y = q + x;
	end
endmodule
