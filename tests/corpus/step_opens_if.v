// A then-branch whose first step holds a statement and the comparison of a
// nested if: that step's cell hands over to the nested if (o2_1), not to
// the end of the enclosing if.
module step_opens_if(a, b, c, y, z);
	input [7:0] a, b, c;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(a or b or c) begin
		z = 0;
		if (a <= b) begin
			y = a * a;
			if (c == 0)
				z = b + c;
			else
				z = b - c;
		end else
			y = b;
	end
endmodule
