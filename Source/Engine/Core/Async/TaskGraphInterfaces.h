#pragma once

#include "CoreTypes.h"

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
