// A fork in a case item whose first branch has a step left empty (the
// subtractor is busy in another item's loop then): the branch's second
// cell follows the branch's own step before it.
module fork_branch_late(a, b, c, s, y, z);
	input [7:0] a, b, c, s;
	output [7:0] y, z;
	reg [7:0] y, z, k, w;
	always @(a or b or c or s) begin
		y = 0;
		z = 0;
		case (s)
			0: begin
				k = 0;
				while (k < 3) begin
					y = c - b;
					w = a - a;
					k = k + 1;
				end
			end
			1: begin
				fork
					begin
						y = b - c;
						z = b - a;
					end
					w = a * c;
				join
			end
			default:
				z = b * 3;
		endcase
	end
endmodule
