#pragma once

#include "CoreMinimal.h"

class UTextureRenderTarget2D;
struct FMiniMapRenderData;

// Writes the pass into the target's pixels: cleared to its clear colour, then the visible floor
// sections, the outline sections, trails and the path highlight, and the icons on top.
void RasterizeMiniMap(const FMiniMapRenderData& Data, UTextureRenderTarget2D& Target);
