// A fork that ends the then-branch of an if nested in a then-branch: its
// join cell hands over where the enclosing if ends.
module fork_in_nested_if(a, b, y);
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, e, f;
	always @(a or b) begin
		e = 0;
		f = 0;
		if (a < b) begin
			if (a == 3) begin
				fork
					e = a + b;
					f = a - b;
				join
			end else
				e = b;
		end else
			f = a;
		y = e + f;
	end
endmodule
