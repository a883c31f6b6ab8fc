// Testbench of pipeline: y = x * x + k.
`include "pipeline.v"

module tb_pipeline;
	reg [7:0] x, k;
	wire [15:0] y;

	pipeline dut(x, k, y);

	initial begin
		x = 3; k = 1;    #10 $display("y = %0d (10)", y);
		x = 12; k = 7;   #10 $display("y = %0d (151)", y);
		x = 255; k = 255; #10 $display("y = %0d (65280)", y);
		$finish;
	end
endmodule
