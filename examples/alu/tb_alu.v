// Testbench of alu: each operation code once.
`include "alu.v"

module tb_alu;
	reg [1:0] op;
	reg [7:0] a, b;
	wire [15:0] y;

	alu dut(op, a, b, y);

	initial begin
		a = 12; b = 5;
		op = 0; #10 $display("op %0d: y = %0d (17)", op, y);
		op = 1; #10 $display("op %0d: y = %0d (7)", op, y);
		op = 2; #10 $display("op %0d: y = %0d (60)", op, y);
		op = 3; #10 $display("op %0d: y = %0d (12)", op, y);
		$finish;
	end
endmodule
