#pragma once

#include "CoreMinimal.h"
#include "RHI/RHICommandList.h"
#include "Templates/Function.h"

#include <utility>

/**
 * Render commands. By default rendering is not threaded: a command enqueued on the game thread
 * runs at once, inline; one enqueued on another thread waits for the game thread (its next task
 * pump, or FlushRenderingCommands). StartRenderingThread gives the commands a thread of their
 * own, as a test of code that hands work to the render thread needs; StopRenderingThread runs
 * what is queued and joins it.
 */
extern ENGINE_API bool GIsThreadedRendering;

// True on the rendering thread; without a rendering thread, the game thread renders.
ENGINE_API bool IsInRenderingThread();

ENGINE_API void StartRenderingThread();
ENGINE_API void StopRenderingThread();
// Waits until every render command enqueued before the call has run.
ENGINE_API void FlushRenderingCommands();

ENGINE_API void EnqueueRenderCommand(const TCHAR* CommandName, TUniqueFunction<void(FRHICommandListImmediate&)> Command);

// ENQUEUE_RENDER_COMMAND(Name)([...](FRHICommandListImmediate& RHICmdList) { ... });
struct FRenderCommandEnqueuer
{
	const TCHAR* Name;
	template <typename LambdaType>
	void operator()(LambdaType&& Lambda) const
	{
		EnqueueRenderCommand(Name, TUniqueFunction<void(FRHICommandListImmediate&)>(std::forward<LambdaType>(Lambda)));
	}
};

#define ENQUEUE_RENDER_COMMAND(Type) FRenderCommandEnqueuer{TEXT(#Type)}
