#include "Misc/QueuedThreadPool.h"

#include "Containers/Array.h"
#include "HAL/PlatformMisc.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
	class FQueuedThreadPoolBase final : public FQueuedThreadPool
	{
	public:
		virtual ~FQueuedThreadPoolBase() override { Destroy(); }

		// The threads start with the first work: Core makes the global pool when it loads, and a
		// start-up that queues nothing (a tool, a test, the host's quick exit) would pay for four
		// threads' starts, stacks and joins for nothing.
		virtual bool Create(uint32 NumQueuedThreads, uint32 StackSize, const TCHAR* Name) override
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			if (NumQueuedThreads == 0 || NumThreads != 0)
			{
				return false;
			}
			bStopping = false;
			NumThreads = NumQueuedThreads;
			return true;
		}

		virtual void Destroy() override
		{
			TArray<IQueuedWork*> Abandoned;
			std::vector<std::thread> Joining;
			{
				std::lock_guard<std::mutex> Guard(Mutex);
				bStopping = true;
				NumThreads = 0;
				for (TArray<IQueuedWork*>& Queue : Queues)
				{
					Abandoned.Append(Queue);
					Queue.Reset();
				}
				Joining.swap(Threads);
			}
			WorkReady.notify_all();
			for (IQueuedWork* Work : Abandoned)
			{
				Work->Abandon();
			}
			// Work already running finishes first.
			for (std::thread& Thread : Joining)
			{
				Thread.join();
			}
		}

		virtual void AddQueuedWork(IQueuedWork* Work, EQueuedWorkPriority Priority) override
		{
			if (Work == nullptr)
			{
				return;
			}
			{
				std::lock_guard<std::mutex> Guard(Mutex);
				if (!bStopping && NumThreads != 0)
				{
					StartThreads();
					Queues[(int32)Priority].Add(Work);
					WorkReady.notify_one();
					return;
				}
			}
			Work->Abandon();
		}

		virtual bool RetractQueuedWork(IQueuedWork* Work) override
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			for (TArray<IQueuedWork*>& Queue : Queues)
			{
				if (Queue.RemoveSingle(Work) > 0)
				{
					return true;
				}
			}
			return false;
		}

		virtual int32 GetNumThreads() const override
		{
			std::lock_guard<std::mutex> Guard(Mutex);
			return (int32)NumThreads;
		}

	private:
		static constexpr int32 NumPriorities = (int32)EQueuedWorkPriority::Lowest + 1;

		// Under the lock: the threads Create asked for, once.
		void StartThreads()
		{
			while (Threads.size() < NumThreads)
			{
				Threads.emplace_back([this] { Run(); });
			}
		}

		IQueuedWork* TakeNext()
		{
			for (TArray<IQueuedWork*>& Queue : Queues)
			{
				if (Queue.Num() > 0)
				{
					IQueuedWork* Work = Queue[0];
					Queue.RemoveAt(0);
					return Work;
				}
			}
			return nullptr;
		}

		void Run()
		{
			for (;;)
			{
				IQueuedWork* Work = nullptr;
				{
					std::unique_lock<std::mutex> Guard(Mutex);
					WorkReady.wait(Guard, [this] { return bStopping || HasWork(); });
					if (bStopping)
					{
						return;
					}
					Work = TakeNext();
				}
				Work->DoThreadedWork();
			}
		}

		bool HasWork() const
		{
			for (const TArray<IQueuedWork*>& Queue : Queues)
			{
				if (Queue.Num() > 0)
				{
					return true;
				}
			}
			return false;
		}

		mutable std::mutex Mutex;
		std::condition_variable WorkReady;
		TArray<IQueuedWork*> Queues[NumPriorities];
		std::vector<std::thread> Threads;
		// The threads asked for by Create, started or not; 0 once destroyed.
		uint32 NumThreads = 0;
		bool bStopping = false;
	};

	// Made when Core loads. The host destroys it at shutdown while the game's code, whose work
	// objects it may hold, is still loaded; Core's unload destroys it again (a no-op then). The
	// object itself stays, so work added after that is abandoned instead of touching freed memory.
	struct FGlobalThreadPool
	{
		FGlobalThreadPool()
		{
			const int32 Cores = FPlatformMisc::NumberOfCores();
			Pool = new FQueuedThreadPoolBase();
			Pool->Create(Cores > 4 ? 4 : (Cores < 2 ? 2 : Cores), 128 * 1024, TEXT("ThreadPool"));
			GThreadPool = Pool;
		}
		~FGlobalThreadPool() { Pool->Destroy(); }
		FQueuedThreadPoolBase* Pool = nullptr;
	};
}

FQueuedThreadPool* GThreadPool = nullptr;

FQueuedThreadPool* FQueuedThreadPool::Allocate()
{
	return new FQueuedThreadPoolBase();
}

namespace
{
	FGlobalThreadPool GGlobalThreadPool;
}
