#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

namespace ENamedThreads
{
	/** Where a task runs. Game-thread tasks wait for FGameThreadTasks::Pump; the others run on the task pool. */
	enum Type : int32
	{
		UnusedAnchor = -1,
		GameThread = 0,
		GameThread_Local,
		/** There is no rendering thread: such tasks run on the game thread. */
		ActualRenderingThread,
		AnyThread,
		AnyHiPriThreadNormalTask,
		AnyHiPriThreadHiPriTask,
		AnyNormalThreadNormalTask,
		AnyNormalThreadHiPriTask,
		AnyBackgroundThreadNormalTask,
		AnyBackgroundHiPriTask,
	};

	inline bool RunsOnGameThread(Type Thread)
	{
		return Thread == GameThread || Thread == GameThread_Local || Thread == ActualRenderingThread;
	}
}

/**
 * A completion event of the task graph. There is no task graph of tick functions here: an event is
 * a handle that code stores and compares (a tick function's completion, an override handed to another
 * tick function), never waited on.
 */
class FGraphEvent
{
public:
	static TSharedPtr<FGraphEvent, ESPMode::ThreadSafe> CreateGraphEvent() { return MakeShared<FGraphEvent, ESPMode::ThreadSafe>(); }
};

using FGraphEventRef = TSharedPtr<FGraphEvent, ESPMode::ThreadSafe>;
