// Butterfly of two pairs of samples: the task bfly has two outputs, the
// sum and the difference of its inputs, and is called twice from the main
// module.
module butterfly(a, b, c, d, s, t);
	input [7:0] a, b, c, d;
	output [7:0] s, t;
	reg [7:0] s, t;
	reg [7:0] u, v, w, x;

	task bfly;
		input [7:0] p, q;
		output [7:0] sum, dif;
		begin
			sum = p + q;
			dif = p - q;
		end
	endtask

	always @(a or b or c or d) begin
		bfly(a, b, u, v);
		bfly(c, d, w, x);
		s = u + w;
		t = v - x;
	end
endmodule
