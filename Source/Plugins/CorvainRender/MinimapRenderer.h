#pragma once

#include "CoreMinimal.h"

class FRHICommandListImmediate;
struct FMiniMapRenderData;

/**
 * Draws one minimap pass into its render target (render thread). The target keeps the last
 * pass and rasterises it when its pixels are read: the visible floor and outline sections, each
 * icon as a dot in its sprite colour, trails and the path highlight, through the pass's
 * view-projection. A pass without a live target of a usable size draws nothing.
 */
CORVAINRENDER_API void RenderMiniMap(FRHICommandListImmediate& RHICmdList, const FMiniMapRenderData& Data);
// The same, taking the data over instead of copying it.
CORVAINRENDER_API void RenderMiniMap(FRHICommandListImmediate& RHICmdList, FMiniMapRenderData&& Data);
