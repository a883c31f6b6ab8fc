// Four-tap FIR filter: four multiplications and three additions that share
// the multipliers and adders the schedule allows (druv dat -mul 2 -add 2).
module fir(x0, x1, x2, x3, y);
	input [7:0] x0, x1, x2, x3;
	output [15:0] y;
	reg [15:0] y;
	reg [15:0] p0, p1, p2, p3, s0, s1;

	always @(x0 or x1 or x2 or x3) begin
		p0 = x0 * 3;
		p1 = x1 * 5;
		p2 = x2 * 5;
		p3 = x3 * 3;
		s0 = p0 + p1;
		s1 = p2 + p3;
		y = s0 + s1;
	end
endmodule
