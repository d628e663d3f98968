/*
 * Runs queued tasks on a fixed set of threads and lends idle ones to callers that split up their
 * own work. One mutex guards the task queue, the list of help requests and the counters; it is
 * released while a task or a helper runs. Requests are linked through their own fields, so a
 * caller must pair AskForHelp with EndHelp before the request goes away.
 */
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
	// A helper left a request: its caller may be waiting in EndHelp.
	std::condition_variable HelperLeft;
	std::deque<TUniqueFunction<void()>> Tasks;
	// Requests that still want helpers, oldest first.
	FTaskPoolHelpRequest* Requests = nullptr;
	std::vector<std::thread> Workers;
	// Tasks taken from the queue and not yet finished; workers inside a help request are not
	// counted.
	int32 Running = 0;
	bool bStopping = false;

	void Unlist(FTaskPoolHelpRequest& Request)
	{
		for (FTaskPoolHelpRequest** Link = &Requests; *Link != nullptr; Link = &(*Link)->Next)
		{
			if (*Link == &Request)
			{
				*Link = Request.Next;
				break;
			}
		}
		Request.Next = nullptr;
		// Tells EndHelp that the request is already off the list.
		Request.bListed = false;
	}

	// Under the lock: joins the oldest request, which stops being offered once it has its helpers.
	FTaskPoolHelpRequest* JoinRequest()
	{
		FTaskPoolHelpRequest* Request = Requests;
		++Request->HelpersActive;
		if (--Request->HelpersWanted <= 0)
		{
			Unlist(*Request);
		}
		return Request;
	}

	void Help(std::unique_lock<std::mutex>& Guard, FTaskPoolHelpRequest& Request)
	{
		// Copied while the lock is held, since Run is called without it.
		void (*Run)(void*) = Request.Run;
		void* Context = Request.Context;
		Guard.unlock();
		Run(Context);
		Guard.lock();
		// The last touch of the request: once its caller sees no helper left, it is gone.
		if (--Request.HelpersActive == 0)
		{
			HelperLeft.notify_all();
		}
	}

	void WorkerLoop()
	{
		std::unique_lock<std::mutex> Guard(Mutex);
		for (;;)
		{
			WorkReady.wait(Guard, [this] { return bStopping || !Tasks.empty() || Requests != nullptr; });
			if (Requests != nullptr)
			{
				Help(Guard, *JoinRequest());
				continue;
			}
			// Woken with no request and no task: the pool is stopping and the queue is drained, so
			// the thread may end.
			if (Tasks.empty())
			{
				return;
			}
			TUniqueFunction<void()> Task = MoveTemp(Tasks.front());
			Tasks.pop_front();
			++Running;
			Guard.unlock();
			Task();
			// Destroys what the task captured before it counts as finished and while the lock is
			// free, so a destructor may use the pool.
			Task.Reset();
			Guard.lock();
			--Running;
			if (Running == 0 && Tasks.empty())
			{
				Idle.notify_all();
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
	// Between 2 and 4 workers: 1 core gives 2, 3 cores give 3, 8 cores give 4.
	const int32 Count = FPlatformMisc::NumberOfCores() > 4 ? 4 : (FPlatformMisc::NumberOfCores() < 2 ? 2 : FPlatformMisc::NumberOfCores());
	for (int32 I = 0; I < Count; ++I)
	{
		Impl->Workers.emplace_back([this] { Impl->WorkerLoop(); });
	}
}

FTaskPool::~FTaskPool()
{
	{
		// Setting the flag under the lock keeps a worker from missing it between its check and its
		// sleep.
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

void FTaskPool::AskForHelp(FTaskPoolHelpRequest& Request)
{
	if (Request.Run == nullptr || Request.HelpersWanted <= 0)
	{
		return;
	}
	// Read before the request is listed: from then on joining workers lower HelpersWanted under
	// the lock.
	const int32 Wanted = Request.HelpersWanted;
	{
		std::lock_guard<std::mutex> Guard(Impl->Mutex);
		Request.HelpersActive = 0;
		Request.bListed = true;
		Request.Next = nullptr;
		FTaskPoolHelpRequest** Link = &Impl->Requests;
		while (*Link != nullptr)
		{
			Link = &(*Link)->Next;
		}
		*Link = &Request;
	}
	if (Wanted >= NumWorkers())
	{
		Impl->WorkReady.notify_all();
		return;
	}
	for (int32 Helper = 0; Helper < Wanted; ++Helper)
	{
		Impl->WorkReady.notify_one();
	}
}

void FTaskPool::EndHelp(FTaskPoolHelpRequest& Request)
{
	std::unique_lock<std::mutex> Guard(Impl->Mutex);
	if (Request.bListed)
	{
		Impl->Unlist(Request);
	}
	Request.HelpersWanted = 0;
	Impl->HelperLeft.wait(Guard, [&Request] { return Request.HelpersActive == 0; });
}

int32 FTaskPool::NumWorkers() const
{
	return (int32)Impl->Workers.size();
}
