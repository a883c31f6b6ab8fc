// A function called once, its result used after.
module func(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y, m;
	function [15:0] mac;
		input [7:0] p, q;
		mac = p * q;
	endfunction
	always @(a or b) begin
		m = mac(a, b);
		y = m + a;
	end
endmodule
