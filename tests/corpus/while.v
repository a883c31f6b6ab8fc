// A while loop bounded by a counter.
module while_loop(a, y);
	input [7:0] a;
	output [7:0] y;
	reg [7:0] y, k;
	always @(a) begin
		y = a;
		k = 0;
		while (k < 3) begin
			y = y + a;
			k = k + 1;
		end
	end
endmodule
