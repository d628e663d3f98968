/*
 * Runs render commands either inline on the game thread or on a dedicated thread, as
 * GIsThreadedRendering selects. With the thread running, EnqueueRenderCommand pushes to a
 * mutex-guarded queue that RenderThreadMain drains in order; without it, commands from other
 * threads wait in GInlineCommands for a game-thread task or a flush. Both ways end in RunCommand,
 * which passes the shared immediate list and counts the command.
 */
#include "RenderingThread.h"

#include "Async/GameThreadTasks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

bool GIsThreadedRendering = false;

namespace
{
	using FRenderCommand = TUniqueFunction<void(FRHICommandListImmediate&)>;

	// The rendering thread's queue: commands run in the order enqueued.
	struct FRenderThreadQueue
	{
		std::mutex Mutex;
		std::condition_variable Wake;
		std::condition_variable Drained;
		std::deque<FRenderCommand> Commands;
		bool bStop = false;
		bool bBusy = false;
		std::thread Thread;
		std::thread::id ThreadId;
	};

	FRenderThreadQueue& Queue()
	{
		static FRenderThreadQueue Instance;
		return Instance;
	}

	void RunCommand(FRenderCommand& Command)
	{
		FRHICommandListImmediate& List = FRHICommandListExecutor::GetImmediateCommandList();
		Command(List);
		List.NoteExecutedCommand();
	}

	void RenderThreadMain()
	{
		FRenderThreadQueue& Q = Queue();
		std::unique_lock<std::mutex> Lock(Q.Mutex);
		for (;;)
		{
			Q.Wake.wait(Lock, [&Q] { return Q.bStop || !Q.Commands.empty(); });
			// Waking with nothing queued means bStop is set; testing the queue rather than bStop
			// lets commands still queued at a stop run first.
			if (Q.Commands.empty())
			{
				return;
			}
			FRenderCommand Command = MoveTemp(Q.Commands.front());
			Q.Commands.pop_front();
			Q.bBusy = true;
			// Unlocked while the command runs, so other threads can enqueue meanwhile; bBusy tells
			// a flush that the popped command is still unfinished.
			Lock.unlock();
			RunCommand(Command);
			Lock.lock();
			Q.bBusy = false;
			if (Q.Commands.empty())
			{
				Q.Drained.notify_all();
			}
		}
	}

	// Commands enqueued off the game thread while rendering is not threaded: the game thread
	// runs them, in order, at its next task pump or flush.
	std::mutex GInlineMutex;
	std::deque<FRenderCommand> GInlineCommands;

	void RunInlineCommands()
	{
		for (;;)
		{
			FRenderCommand Command;
			{
				std::lock_guard<std::mutex> Lock(GInlineMutex);
				if (GInlineCommands.empty())
				{
					return;
				}
				Command = MoveTemp(GInlineCommands.front());
				GInlineCommands.pop_front();
			}
			// Run outside the lock, as the command may itself flush, which takes GInlineMutex
			// again.
			RunCommand(Command);
		}
	}
}

FRHICommandListImmediate& FRHICommandListExecutor::GetImmediateCommandList()
{
	static FRHICommandListImmediate List;
	return List;
}

bool IsInRenderingThread()
{
	if (GIsThreadedRendering)
	{
		return std::this_thread::get_id() == Queue().ThreadId;
	}
	return IsInGameThread();
}

void StartRenderingThread()
{
	if (GIsThreadedRendering)
	{
		return;
	}
	FlushRenderingCommands();
	FRenderThreadQueue& Q = Queue();
	{
		std::lock_guard<std::mutex> Lock(Q.Mutex);
		// A previous stop leaves bStop set; without this reset the new thread would return at once
		// on an empty queue.
		Q.bStop = false;
	}
	Q.Thread = std::thread(RenderThreadMain);
	Q.ThreadId = Q.Thread.get_id();
	GIsThreadedRendering = true;
}

void StopRenderingThread()
{
	if (!GIsThreadedRendering)
	{
		return;
	}
	FRenderThreadQueue& Q = Queue();
	{
		std::lock_guard<std::mutex> Lock(Q.Mutex);
		Q.bStop = true;
	}
	Q.Wake.notify_all();
	Q.Thread.join();
	Q.ThreadId = std::thread::id();
	GIsThreadedRendering = false;
}

void FlushRenderingCommands()
{
	if (GIsThreadedRendering)
	{
		FRenderThreadQueue& Q = Queue();
		std::unique_lock<std::mutex> Lock(Q.Mutex);
		Q.Drained.wait(Lock, [&Q] { return Q.Commands.empty() && !Q.bBusy; });
		return;
	}
	if (IsInGameThread())
	{
		RunInlineCommands();
	}
}

void EnqueueRenderCommand(const TCHAR* CommandName, TUniqueFunction<void(FRHICommandListImmediate&)> Command)
{
	(void)CommandName;
	if (GIsThreadedRendering)
	{
		FRenderThreadQueue& Q = Queue();
		if (std::this_thread::get_id() == Q.ThreadId)
		{
			// A command enqueued by a running command runs nested, ahead of the queue: if A
			// enqueues C while B waits, C runs before B.
			RunCommand(Command);
			return;
		}
		{
			std::lock_guard<std::mutex> Lock(Q.Mutex);
			Q.Commands.push_back(MoveTemp(Command));
		}
		Q.Wake.notify_one();
		return;
	}
	if (IsInGameThread())
	{
		RunCommand(Command);
		return;
	}
	{
		std::lock_guard<std::mutex> Lock(GInlineMutex);
		GInlineCommands.push_back(MoveTemp(Command));
	}
	// One task per command, yet the first to run drains the list; later ones may find it empty and
	// just return.
	FGameThreadTasks::Enqueue([] { RunInlineCommands(); });
}
