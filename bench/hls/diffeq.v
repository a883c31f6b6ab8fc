// Differential equation solver y'' + 3xy' + 3y = 0 by forward steps of
// width h from xin up to a: the loop body holds six multiplications, two
// subtractions and two additions (longest chain 4: x * 3, the product with
// u * h, u - that, minus 3y * h).
module diffeq(xin, uin, yin, h, a, xout, uout, yout);
	input [15:0] xin, uin, yin, h, a;
	output [15:0] xout, uout, yout;
	reg [15:0] xout, uout, yout;
	reg [15:0] x, u, y, ma, mb, mc, md, me, mf, sa;

	always @(xin or uin or yin or h or a) begin
		x = xin;
		u = uin;
		y = yin;
		while (x < a) begin
			ma = x * 3;
			mb = u * h;
			mc = ma * mb;
			md = y * 3;
			me = md * h;
			mf = u * h;
			sa = u - mc;
			u = sa - me;
			y = y + mf;
			x = x + h;
		end
		xout = x;
		uout = u;
		yout = y;
	end
endmodule
