#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

/** The background worker threads. Tasks start in the order they were queued. */
class CORE_API FTaskPool
{
public:
	static FTaskPool& Get();

	void Enqueue(TUniqueFunction<void()> Task);
	/** Blocks until every queued task has finished. */
	void WaitForIdle();
	int32 NumWorkers() const;

	~FTaskPool();

private:
	FTaskPool();
	struct FImpl;
	FImpl* Impl;
};
