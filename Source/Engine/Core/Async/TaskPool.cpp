#include "Async/TaskPool.h"

#include "HAL/PlatformMisc.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct FTaskPool::FImpl
{
	std::mutex Mutex;
	std::condition_variable WorkReady;
	std::condition_variable Idle;
	std::deque<TUniqueFunction<void()>> Tasks;
	std::vector<std::thread> Workers;
	int32 Running = 0;
	bool bStopping = false;

	void WorkerLoop()
	{
		for (;;)
		{
			TUniqueFunction<void()> Task;
			{
				std::unique_lock<std::mutex> Guard(Mutex);
				WorkReady.wait(Guard, [this] { return bStopping || !Tasks.empty(); });
				if (Tasks.empty())
				{
					return;
				}
				Task = MoveTemp(Tasks.front());
				Tasks.pop_front();
				++Running;
			}
			Task();
			{
				std::lock_guard<std::mutex> Guard(Mutex);
				--Running;
				if (Running == 0 && Tasks.empty())
				{
					Idle.notify_all();
				}
			}
		}
	}
};

FTaskPool& FTaskPool::Get()
{
	static FTaskPool Instance;
	return Instance;
}

FTaskPool::FTaskPool() : Impl(new FImpl)
{
	const int32 Count = FPlatformMisc::NumberOfCores() > 4 ? 4 : (FPlatformMisc::NumberOfCores() < 2 ? 2 : FPlatformMisc::NumberOfCores());
	for (int32 I = 0; I < Count; ++I)
	{
		Impl->Workers.emplace_back([this] { Impl->WorkerLoop(); });
	}
}

FTaskPool::~FTaskPool()
{
	{
		std::lock_guard<std::mutex> Guard(Impl->Mutex);
		Impl->bStopping = true;
	}
	Impl->WorkReady.notify_all();
	// Workers finish what is queued, then leave.
	for (std::thread& Worker : Impl->Workers)
	{
		Worker.join();
	}
	delete Impl;
}

void FTaskPool::Enqueue(TUniqueFunction<void()> Task)
{
	if (!Task)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> Guard(Impl->Mutex);
		Impl->Tasks.push_back(MoveTemp(Task));
	}
	Impl->WorkReady.notify_one();
}

void FTaskPool::WaitForIdle()
{
	std::unique_lock<std::mutex> Guard(Impl->Mutex);
	Impl->Idle.wait(Guard, [this] { return Impl->Running == 0 && Impl->Tasks.empty(); });
}

int32 FTaskPool::NumWorkers() const
{
	return (int32)Impl->Workers.size();
}
