// A task with two outputs, called once.
module task2_once(a, b, s, t);
	input [7:0] a, b;
	output [7:0] s, t;
	reg [7:0] s, t, u, v;
	task bf;
		input [7:0] p, q;
		output [7:0] sum, dif;
		begin
			sum = p + q;
			dif = p - q;
		end
	endtask
	always @(a or b) begin
		bf(a, b, u, v);
		s = u * v;
		t = v;
	end
endmodule
