// Auto-regressive lattice filter, one sample: two rows of eight
// multiplications by the lattice coefficients, each row summed in pairs
// into ba and bb, the outputs ya and yb (16 multiplications, 12 additions;
// longest chain 6: a product, two additions, a product, two additions).
module arf(xa, xb, xc, xd, ya, yb);
	input [7:0] xa, xb, xc, xd;
	output [15:0] ya, yb;
	reg [15:0] ya, yb;
	reg [15:0] ma, mb, mc, md, me, mf, mg, mh, mi, mj, mk, ml, mm, mn, mo, mp;
	reg [15:0] aa, ab, ac, ad, ae, af, ag, ah, ba, bb;

	always @(xa or xb or xc or xd) begin
		// first row: the four inputs, each by two coefficients
		ma = xa * 3;
		mb = xb * 5;
		mc = xc * 7;
		md = xd * 3;
		me = xa * 5;
		mf = xb * 7;
		mg = xc * 3;
		mh = xd * 5;
		aa = ma + mb;
		ab = mc + md;
		ac = me + mf;
		ad = mg + mh;
		ba = aa + ab;
		bb = ac + ad;
		// second row: ba and bb, each by four coefficients
		mi = ba * 3;
		mj = bb * 7;
		mk = ba * 5;
		ml = bb * 3;
		mm = ba * 7;
		mn = bb * 5;
		mo = ba * 3;
		mp = bb * 7;
		ae = mi + mj;
		af = mk + ml;
		ag = mm + mn;
		ah = mo + mp;
		ya = ae + af;
		yb = ag + ah;
	end
endmodule
