#include "Async/ParallelFor.h"

#include "Async/TaskPool.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/SharedPointer.h"

#include <atomic>

namespace
{
	// Shared with the helper tasks, which may start after the loop has finished: a late helper
	// finds no batch left and leaves without touching Body, which lives on the caller's stack.
	struct FParallelForState
	{
		std::atomic<int32> Next{0};
		std::atomic<int32> Done{0};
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
				if (Done.fetch_add(End - Start, std::memory_order_acq_rel) + (End - Start) == Num)
				{
					Done.notify_all();
				}
			}
		}
	};
}

void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags)
{
	if (Num <= 0)
	{
		return;
	}
	const int32 Workers = FTaskPool::Get().NumWorkers();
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
	auto State = MakeShared<FParallelForState, ESPMode::ThreadSafe>();
	State->Num = Num;
	State->BatchSize = FMath::Max(1, Num / (Threads * BatchesPerThread));
	State->Body = &Body;

	const int32 Batches = (Num + State->BatchSize - 1) / State->BatchSize;
	const int32 Helpers = FMath::Min(Workers, Batches - 1);
	for (int32 Helper = 0; Helper < Helpers; ++Helper)
	{
		FTaskPool::Get().Enqueue([State] { State->RunBatches(); });
	}
	State->RunBatches();
	for (int32 Seen = State->Done.load(std::memory_order_acquire); Seen < Num; Seen = State->Done.load(std::memory_order_acquire))
	{
		State->Done.wait(Seen, std::memory_order_acquire);
	}
}
