/*
 * std::exit flushes open stdio streams and runs static destructors before the process ends.
 */
#include "druvexit.h"

#include <cstdlib>

void druv_exit(int status)
{
	std::exit(status);
}
