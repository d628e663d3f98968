#pragma once

#include "CoreMinimal.h"

/**
 * The render thread's immediate command list. This engine draws nothing on a GPU: render
 * plug-ins write the pixels of their targets themselves, so the list is only the handle their
 * render-thread functions take.
 */
class ENGINE_API FRHICommandListImmediate
{
public:
	// Commands run through this list so far (one per render command executed).
	uint64 GetExecutedCommandCount() const { return ExecutedCommands; }
	void NoteExecutedCommand() { ++ExecutedCommands; }

private:
	uint64 ExecutedCommands = 0;
};

class ENGINE_API FRHICommandListExecutor
{
public:
	static FRHICommandListImmediate& GetImmediateCommandList();
};
