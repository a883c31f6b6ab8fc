// Two functions in a row, the candidates for pipelining
// (druv dat -P square addk): y = (x * x) + k.
module pipeline(x, k, y);
	input [7:0] x, k;
	output [15:0] y;
	reg [15:0] y;
	reg [15:0] q;

	function [15:0] square;
		input [7:0] v;
		square = v * v;
	endfunction

	function [15:0] addk;
		input [15:0] v;
		input [7:0] c;
		addk = v + c;
	endfunction

	always @(x or k) begin
		q = square(x);
		y = addk(q, k);
	end
endmodule
