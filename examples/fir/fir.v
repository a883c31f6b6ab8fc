// Four-tap FIR filter: four multiplications and three additions that share
// the multipliers and adders the schedule allows (druv dat -mul 2 -add 2).
module fir(x0, x1, x2, x3, y);
	input [7:0] x0, x1, x2, x3;
	output [15:0] y;
	reg [15:0] y;
	reg [15:0] q0, q1, q2, q3, s0, s1;

	always @(x0 or x1 or x2 or x3) begin
		q0 = x0 * 3;
		q1 = x1 * 5;
		q2 = x2 * 5;
		q3 = x3 * 3;
		s0 = q0 + q1;
		s1 = q2 + q3;
		y = s0 + s1;
	end
endmodule
