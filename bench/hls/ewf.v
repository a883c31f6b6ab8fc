// Fifth-order elliptic wave filter, one sample: eight adaptors of three
// additions and one multiplication each, an input and an output addition
// (26 additions, 8 multiplications).  The longest chain of dependent
// operations is 14: the input addition, four adaptors in a row (t01 ...
// t28) and the output addition.  sva ... svg are the filter's state, nsa
// ... nse the new state values.
module ewf(xin, sva, svb, svc, svd, sve, svf, svg, yout, nsa, nsb, nsc, nsd, nse);
	input [15:0] xin, sva, svb, svc, svd, sve, svf, svg;
	output [15:0] yout, nsa, nsb, nsc, nsd, nse;
	reg [15:0] yout, nsa, nsb, nsc, nsd, nse;
	reg [15:0] t01, t02, t03, t04, t05, t06, t07, t08, t10, t11, t12, t13, t14, t15, t16;
	reg [15:0] t18, t19, t20, t21, t22, t23, t24, t26, t27, t28, t30, t31, t32;

	always @(xin or sva or svb or svc or svd or sve or svf or svg) begin
		t01 = xin + sva;
		// adaptor 1: t01 and svb
		t02 = t01 + svb;
		t03 = t02 * 5;
		t04 = t03 + t01;
		t05 = t03 + svb;
		// adaptor 2: svc and svd
		t06 = svc + svd;
		t07 = t06 * 3;
		t08 = t07 + svc;
		nsa = t07 + svd;
		// adaptor 3: t04 and t08
		t10 = t04 + t08;
		t11 = t10 * 7;
		t12 = t11 + t04;
		t13 = t11 + t08;
		// adaptor 4: sve and t05
		t14 = sve + t05;
		t15 = t14 * 3;
		t16 = t15 + sve;
		nsb = t15 + t05;
		// adaptor 5: t12 and t16
		t18 = t12 + t16;
		t19 = t18 * 5;
		t20 = t19 + t12;
		t21 = t19 + t16;
		// adaptor 6: svf and t13
		t22 = svf + t13;
		t23 = t22 * 7;
		t24 = t23 + svf;
		nsc = t23 + t13;
		// adaptor 7: t20 and t24
		t26 = t20 + t24;
		t27 = t26 * 3;
		t28 = t27 + t20;
		nsd = t27 + t24;
		// adaptor 8: svg and t21
		t30 = svg + t21;
		t31 = t30 * 5;
		t32 = t31 + svg;
		nse = t31 + t21;
		yout = t28 + t32;
	end
endmodule
