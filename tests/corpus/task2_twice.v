// A task with two outputs, called twice.
module task2_twice(a, b, c, d, s, t);
	input [7:0] a, b, c, d;
	output [7:0] s, t;
	reg [7:0] s, t, u, v, w, x;
	task bf;
		input [7:0] p, q;
		output [7:0] sum, dif;
		begin
			sum = p + q;
			dif = p - q;
		end
	endtask
	always @(a or b or c or d) begin
		bf(a, b, u, v);
		bf(c, d, w, x);
		s = u + w;
		t = v - x;
	end
endmodule
