// A comparison that opens an if at the step where a loop in another case
// item ends: it opens its own branches and hands over to them, not to the
// end of the case.
module if_at_loop_end(a, b, s, t, y, r);
	input [7:0] a, b;
	input [1:0] s, t;
	output [7:0] y, r;
	reg [7:0] y, r, k;
	always @(a or b or s or t) begin
		y = 0;
		r = 0;
		case (s)
			0: begin
				k = 0;
				while (k < 2) begin
					r = a * 3;
					k = k + 1;
				end
			end
			1: case (t)
				0: y = a * b;
				1: y = a + b;
				2: y = b - 3;
				default: y = a;
			endcase
		endcase
	end
endmodule
