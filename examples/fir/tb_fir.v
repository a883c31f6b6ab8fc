// Testbench of fir: y = 3*x0 + 5*x1 + 5*x2 + 3*x3.
`include "fir.v"

module tb_fir;
	reg [7:0] x0, x1, x2, x3;
	wire [15:0] y;

	fir dut(x0, x1, x2, x3, y);

	initial begin
		x0 = 1; x1 = 0; x2 = 0; x3 = 0;     #10 $display("y = %0d (3)", y);
		x0 = 1; x1 = 2; x2 = 3; x3 = 4;     #10 $display("y = %0d (40)", y);
		x0 = 255; x1 = 255; x2 = 255; x3 = 255; #10 $display("y = %0d (4080)", y);
		$finish;
	end
endmodule
