// Eight-tap FIR filter, one output sample: eight products summed by a
// balanced tree of seven additions (longest chain 4).
module fir8(xa, xb, xc, xd, xe, xf, xg, xh, yout);
	input [7:0] xa, xb, xc, xd, xe, xf, xg, xh;
	output [15:0] yout;
	reg [15:0] yout;
	reg [15:0] ma, mb, mc, md, me, mf, mg, mh, sa, sb, sc, sd, se, sf;

	always @(xa or xb or xc or xd or xe or xf or xg or xh) begin
		ma = xa * 2;
		mb = xb * 5;
		mc = xc * 9;
		md = xd * 14;
		me = xe * 14;
		mf = xf * 9;
		mg = xg * 5;
		mh = xh * 2;
		sa = ma + mb;
		sb = mc + md;
		sc = me + mf;
		sd = mg + mh;
		se = sa + sb;
		sf = sc + sd;
		yout = se + sf;
	end
endmodule
