// A task with one output, called once.
module task1_once(a, b, y);
	input [7:0] a, b;
	output [15:0] y;
	reg [15:0] y, u;
	task sq;
		input [7:0] p, q;
		output [15:0] r;
		r = p * q;
	endtask
	always @(a or b) begin
		sq(a, b, u);
		y = u + a;
	end
endmodule
