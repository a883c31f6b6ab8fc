// Testbench of butterfly: s = (a + b) + (c + d), t = (a - b) - (c - d).
`include "butterfly.v"

module tb_butterfly;
	reg [7:0] a, b, c, d;
	wire [7:0] s, t;

	butterfly dut(a, b, c, d, s, t);

	initial begin
		a = 9; b = 4; c = 7; d = 5;  #10 $display("s = %0d (25), t = %0d (3)", s, t);
		a = 20; b = 1; c = 3; d = 2; #10 $display("s = %0d (26), t = %0d (18)", s, t);
		$finish;
	end
endmodule
