/*
 * Keeps the iteration count in a thread_local that GInitRunaway zeroes.
 */
#include "UObject/Script.h"

int32& GetScriptRunawayCounter()
{
	thread_local int32 Counter = 0;
	return Counter;
}

void GInitRunaway()
{
	GetScriptRunawayCounter() = 0;
}
