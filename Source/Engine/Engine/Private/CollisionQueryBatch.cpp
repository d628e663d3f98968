#include "Private/CollisionQueryBatch.h"

#include "Async/TaskPool.h"
#include "HAL/PlatformMisc.h"
#include "Math/UnrealMathUtility.h"
#include "Private/CollisionSceneThreadQueries.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace CollisionQueryBatchImpl
{
	// On the caller's stack: the pool lets no helper join after EndHelp and waits for those that
	// joined, so nothing touches it once Run returns.
	struct FBatchState
	{
		std::atomic<int32> Next{0};
		std::atomic<int32> NumDone{0};
		int32 Num = 0;
		const TFunctionRef<void(int32)>* Query = nullptr;
		std::mutex Mutex;
		std::condition_variable Finished;
		bool bFinished = false;

		// Takes queries until none is left, with this thread's own query state.
		void RunShare()
		{
			FCollisionSceneThreadQueries* const Previous = FCollisionSceneThreadQueries::GetCurrent();
			FCollisionSceneThreadQueries::SetCurrent(&FCollisionSceneThreadQueries::ForThisThread());
			for (int32 Index = Next.fetch_add(1, std::memory_order_relaxed); Index < Num; Index = Next.fetch_add(1, std::memory_order_relaxed))
			{
				(*Query)(Index);
				if (NumDone.fetch_add(1, std::memory_order_acq_rel) + 1 == Num)
				{
					std::lock_guard<std::mutex> Guard(Mutex);
					bFinished = true;
					Finished.notify_all();
				}
			}
			FCollisionSceneThreadQueries::SetCurrent(Previous);
		}

		// Until every query has answered; the caller takes the rest when none answers in time.
		void Wait()
		{
			std::unique_lock<std::mutex> Lock(Mutex);
			int32 DoneBefore = 0;
			while (!Finished.wait_for(Lock, std::chrono::microseconds(FCollisionQueryBatch::GiveUpMicroseconds), [this] { return bFinished; }))
			{
				const int32 Done = NumDone.load(std::memory_order_relaxed);
				if (Done == DoneBefore)
				{
					Lock.unlock();
					RunShare();
					Lock.lock();
				}
				DoneBefore = Done;
			}
		}

		static void RunHelper(void* Context) { static_cast<FBatchState*>(Context)->RunShare(); }
	};
}

int32 FCollisionQueryBatch::HelpersFor(int32 NumQueries, int32 NumWorkers, int32 NumCores)
{
	if (NumQueries < MinThreaded)
	{
		return 0;
	}
	// A worker woken for a query or two costs more than it saves.
	const int32 Wanted = FMath::Max(1, NumQueries / QueriesPerHelper);
	return FMath::Max(0, FMath::Min3(Wanted, NumWorkers, NumCores - 1));
}

void FCollisionQueryBatch::Run(int32 Num, TFunctionRef<void(int32)> Query)
{
	FTaskPool& Pool = FTaskPool::Get();
	const int32 Helpers = HelpersFor(Num, Pool.NumWorkers(), FPlatformMisc::NumberOfCoresAvailable());
	if (Helpers == 0)
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Query(Index);
		}
		return;
	}
	using CollisionQueryBatchImpl::FBatchState;
	FBatchState State;
	State.Num = Num;
	State.Query = &Query;
	FTaskPoolHelpRequest Request;
	Request.Run = &FBatchState::RunHelper;
	Request.Context = &State;
	Request.HelpersWanted = Helpers;
	Pool.AskForHelp(Request);
	// The caller takes its share instead of sleeping through the batch.
	State.RunShare();
	State.Wait();
	Pool.EndHelp(Request);
}
