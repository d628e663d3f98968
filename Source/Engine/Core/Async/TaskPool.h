#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

/**
 * A call that runs its own work and lets idle workers join in (ParallelFor). It lives on the
 * caller's stack: the pool holds it only between AskForHelp and EndHelp, so asking allocates
 * nothing.
 */
struct FTaskPoolHelpRequest
{
	/** What a joining worker runs; it must find its own share of the work (or none) and return. */
	void (*Run)(void* Context) = nullptr;
	void* Context = nullptr;
	/** How many workers may still join. */
	int32 HelpersWanted = 0;

private:
	friend class FTaskPool;
	int32 HelpersActive = 0;
	bool bListed = false;
	FTaskPoolHelpRequest* Next = nullptr;
};

/**
 * The background worker threads. Tasks start in the order they were queued; an idle worker
 * joins a help request before it takes the next task.
 */
class CORE_API FTaskPool
{
public:
	static FTaskPool& Get();

	void Enqueue(TUniqueFunction<void()> Task);
	/** Blocks until every queued task has finished. */
	void WaitForIdle();
	int32 NumWorkers() const;

	/** Offers Request to up to HelpersWanted idle workers. */
	void AskForHelp(FTaskPoolHelpRequest& Request);
	/**
	 * Lets no more workers join and waits for those that did to return from Run; Request may go
	 * out of scope after. Workers still busy elsewhere are not waited for.
	 */
	void EndHelp(FTaskPoolHelpRequest& Request);

	~FTaskPool();

private:
	FTaskPool();
	struct FImpl;
	FImpl* Impl;
};
