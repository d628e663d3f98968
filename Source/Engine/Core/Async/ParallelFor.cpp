#include "Async/ParallelFor.h"

#include "Async/TaskPool.h"
#include "Math/UnrealMathUtility.h"

#include <atomic>

namespace
{
	// On the caller's stack: the pool lets no helper join after EndHelp and waits for those that
	// joined, so nothing reads it once ParallelFor returns, and a pass allocates nothing.
	struct FParallelForState
	{
		std::atomic<int32> Next{0};
		int32 Num = 0;
		int32 BatchSize = 1;
		const TFunctionRef<void(int32)>* Body = nullptr;

		void RunBatches()
		{
			for (;;)
			{
				const int32 Start = Next.fetch_add(BatchSize, std::memory_order_relaxed);
				if (Start >= Num)
				{
					return;
				}
				const int32 End = Start + BatchSize < Num ? Start + BatchSize : Num;
				for (int32 Index = Start; Index < End; ++Index)
				{
					(*Body)(Index);
				}
			}
		}

		static void RunHelper(void* Context) { static_cast<FParallelForState*>(Context)->RunBatches(); }
	};
}

void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags)
{
	if (Num <= 0)
	{
		return;
	}
	FTaskPool& Pool = FTaskPool::Get();
	const int32 Workers = Pool.NumWorkers();
	if (Num == 1 || Workers == 0 || EnumHasAnyFlags(Flags, EParallelForFlags::ForceSingleThread))
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Body(Index);
		}
		return;
	}

	// Several batches per thread, so a thread that got a slow batch (or started late) is made up
	// for by the others.
	const int32 Threads = Workers + 1;
	const int32 BatchesPerThread = EnumHasAnyFlags(Flags, EParallelForFlags::Unbalanced) ? 16 : 4;
	FParallelForState State;
	State.Num = Num;
	State.BatchSize = FMath::Max(1, Num / (Threads * BatchesPerThread));
	State.Body = &Body;

	// Every batch is claimed by the time the caller's own share returns: a helper that joined
	// finishes what it claimed before EndHelp lets go, one that had not joined never will.
	const int32 Batches = (Num + State.BatchSize - 1) / State.BatchSize;
	FTaskPoolHelpRequest Request;
	Request.Run = &FParallelForState::RunHelper;
	Request.Context = &State;
	Request.HelpersWanted = FMath::Min(Workers, Batches - 1);
	Pool.AskForHelp(Request);
	State.RunBatches();
	Pool.EndHelp(Request);
}
