// Testbench of parallel: y = (a + b) * (c + d).
`include "parallel.v"

module tb_parallel;
	reg [7:0] a, b, c, d;
	wire [15:0] y;

	parallel dut(a, b, c, d, y);

	initial begin
		a = 1; b = 2; c = 3; d = 4;  #10 $display("y = %0d (21)", y);
		a = 10; b = 5; c = 0; d = 7; #10 $display("y = %0d (105)", y);
		$finish;
	end
endmodule
