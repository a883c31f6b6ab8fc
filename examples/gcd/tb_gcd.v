// Testbench of gcd: a few pairs and their greatest common divisor.
`include "gcd.v"

module tb_gcd;
	reg [7:0] a, b;
	wire [7:0] y;

	gcd dut(a, b, y);

	initial begin
		a = 12; b = 18; #10 $display("gcd(%0d, %0d) = %0d", a, b, y);
		a = 35; b = 14; #10 $display("gcd(%0d, %0d) = %0d", a, b, y);
		a = 17; b = 5;  #10 $display("gcd(%0d, %0d) = %0d", a, b, y);
		a = 9;  b = 9;  #10 $display("gcd(%0d, %0d) = %0d", a, b, y);
		$finish;
	end
endmodule
