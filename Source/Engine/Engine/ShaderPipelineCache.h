#pragma once

#include "CoreMinimal.h"

/**
 * The cache of recorded pipeline states that the renderer precompiles in batches after start-up.
 * Nothing is rendered here, so no state is ever recorded: the cache answers as one with an empty
 * recording (no precompile needed, none remaining) and keeps the batch mode and the pause a
 * caller sets, which is all the game asks of it.
 */
class ENGINE_API FShaderPipelineCache
{
public:
	enum class BatchMode : uint8
	{
		Background,
		Fast,
		Precompile,
	};

	static bool ShouldPrecompilePipelineState() { return NumPrecompilesRemaining() > 0; }
	static uint32 NumPrecompilesRemaining() { return 0; }
	static void SetBatchMode(BatchMode Mode);
	static BatchMode GetBatchMode();
	static void PauseBatching();
	static void ResumeBatching();
	static bool IsBatchingPaused();
};
