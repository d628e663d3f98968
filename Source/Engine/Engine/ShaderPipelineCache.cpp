/*
 * Stores the batch mode and the pause flag as atomics, so that any thread can set or read them.
 */
#include "ShaderPipelineCache.h"

#include <atomic>

namespace
{
// Set from any thread, as the renderer's own is.
std::atomic<FShaderPipelineCache::BatchMode> GBatchMode{FShaderPipelineCache::BatchMode::Background};
// Independent of the mode: pausing keeps the mode as set, and SetBatchMode does not resume.
std::atomic<bool> GBatchingPaused{false};
}

void FShaderPipelineCache::SetBatchMode(BatchMode Mode)
{
	GBatchMode.store(Mode);
}

FShaderPipelineCache::BatchMode FShaderPipelineCache::GetBatchMode()
{
	return GBatchMode.load();
}

void FShaderPipelineCache::PauseBatching()
{
	GBatchingPaused.store(true);
}

void FShaderPipelineCache::ResumeBatching()
{
	GBatchingPaused.store(false);
}

bool FShaderPipelineCache::IsBatchingPaused()
{
	return GBatchingPaused.load();
}
