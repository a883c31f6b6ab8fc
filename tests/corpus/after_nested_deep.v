// A statement after an if without else, in the second item of a case: the
// item's records stand two levels down (the case is a chain of ifs), and
// the cell of y = z - b follows the inner if's end.
module after_nested_deep(a, b, c, s, y, z);
	input [7:0] a, b, c;
	input [1:0] s;
	output [7:0] y, z;
	reg [7:0] y, z;
	always @(a or b or c or s) begin
		z = c;
		case (s)
			0: y = a;
			1: begin
				if (a != b)
					z = a + c;
				y = z - b;
			end
			2: y = b * c;
		endcase
		z = z + y;
	end
endmodule
