// A case inside a loop: the comparison of the second item opens the else
// branch of the first and goes on into its own if; its cell writes the
// branch's place (o{k}_{p}), as outside a loop.
module case_in_loop(s, a, b, y);
	input [1:0] s;
	input [7:0] a, b;
	output [7:0] y;
	reg [7:0] y, k;
	always @(s or a or b) begin
		y = a;
		for (k = 0; k < 2; k = k + 1)
			case (s)
				0: y = y + b;
				1: y = y - b;
				default: y = y * 2;
			endcase
	end
endmodule
