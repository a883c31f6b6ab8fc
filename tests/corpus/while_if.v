// An if/else inside a loop whose condition depends on it.
module while_if(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, x, z;
	always @(a or b) begin
		x = a;
		z = b;
		while (x != z) begin
			if (x > z)
				x = x - z;
			else
				z = z - x;
		end
		y = x;
	end
endmodule
