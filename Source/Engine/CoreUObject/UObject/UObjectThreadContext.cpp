#include "UObject/UObjectThreadContext.h"

FUObjectThreadContext& FUObjectThreadContext::Get()
{
	static thread_local FUObjectThreadContext Context;
	return Context;
}
