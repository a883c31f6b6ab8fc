// if without else, then a statement after it.
module if_only(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, u;
	always @(a or b) begin
		u = a;
		if (a > b)
			u = a - b;
		y = u + b;
	end
endmodule
