#include "UObject/UObjectThreadContext.h"

FUObjectThreadContext& FUObjectThreadContext::Get()
{
	// Asked several times for every object made: the initial-exec model reaches it through the
	// thread pointer instead of a call into the dynamic linker. The library is linked by the
	// programs that use it, or opened with room to spare in the static block.
	static thread_local FUObjectThreadContext Context __attribute__((tls_model("initial-exec")));
	return Context;
}
