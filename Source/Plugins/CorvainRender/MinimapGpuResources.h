#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <atomic>

/**
 * The GPU side of one painter's map, made on its first pass and shared (by reference count)
 * with every pass in flight, so it outlives the painter until the last pass is drawn. Headless,
 * it counts what reached it.
 */
class CORVAINRENDER_API FMinimapGpuResources
{
public:
	static TSharedRef<FMinimapGpuResources, ESPMode::ThreadSafe> Create();

	void NotePassDrawn() { PassesDrawn.fetch_add(1, std::memory_order_relaxed); }
	int32 GetPassesDrawn() const { return PassesDrawn.load(std::memory_order_relaxed); }

private:
	std::atomic<int32> PassesDrawn{0};
};
