// An if inside both branches of an if.
module nested_if(a, b, c, y);
	input [7:0] a, b, c;
	output [7:0] y;
	reg [7:0] y;
	always @(a or b or c)
		if (a < b) begin
			if (b < c)
				y = a + c;
			else
				y = a - c;
		end else begin
			if (a < c)
				y = b + c;
			else
				y = b - c;
		end
endmodule
