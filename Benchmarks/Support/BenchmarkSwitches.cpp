/*
 * Reads the environment switch once per process; nothing but the exact value 1 turns it on.
 */
#include "BenchmarkSwitches.h"

#include <cstdlib>
#include <cstring>

bool BenchmarkSwitches::AreClocksFrozen()
{
	static const bool bFrozen = [] {
		const char* Value = std::getenv("QUILLARK_BENCH_FROZEN_CLOCKS");
		return Value != nullptr && std::strcmp(Value, "1") == 0;
	}();
	return bFrozen;
}
