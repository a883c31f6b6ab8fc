#include "druv.h"

int main(int argc, char** argv)
{
	return druv_main(argc, argv);
}
