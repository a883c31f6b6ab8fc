// Two functions in a row to pipeline (druv -P sq addk).
module pipe2(x, k, y);
	input [7:0] x, k;
	output [15:0] y;
	reg [15:0] y, q;
	function [15:0] sq;
		input [7:0] v;
		sq = v * v;
	endfunction
	function [15:0] addk;
		input [15:0] v;
		input [7:0] c;
		addk = v + c;
	endfunction
	always @(x or k) begin
		q = sq(x);
		y = addk(q, k);
	end
endmodule
