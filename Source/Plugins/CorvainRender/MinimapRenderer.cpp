/*
 * Packs a pass into a shared record and leaves it with its render target as a pending draw, so no
 * pixels are written here. Both overloads check the target first, so a pass that cannot be drawn
 * is never copied or moved.
 */
#include "MinimapRenderer.h"

#include "Engine/TextureRenderTarget2D.h"
#include "MiniMapRenderData.h"
#include "MinimapRasterizer.h"
#include "RHI/RHICommandList.h"

namespace
{
	void KeepPass(TSharedRef<FMiniMapRenderData, ESPMode::ThreadSafe> Pass)
	{
		UTextureRenderTarget2D* Target = Pass->RenderTarget;
		if (Target == nullptr || Target->SizeX <= 0 || Target->SizeY <= 0)
		{
			return;
		}
		if (Pass->GpuResources.IsValid())
		{
			// Counts passes handed to a target, before any rasterising.
			Pass->GpuResources->NotePassDrawn();
		}
		// The closure shares ownership of the pass, keeping its data alive for as long as the
		// target holds the draw.
		Target->SetPendingDraw([Pass](UTextureRenderTarget2D& DrawTarget) { RasterizeMiniMap(*Pass, DrawTarget); });
	}

	bool HasUsableTarget(const FMiniMapRenderData& Data)
	{
		const UTextureRenderTarget2D* Target = Data.RenderTarget;
		return Target != nullptr && Target->SizeX > 0 && Target->SizeY > 0;
	}
}

void RenderMiniMap(FRHICommandListImmediate& RHICmdList, const FMiniMapRenderData& Data)
{
	(void)RHICmdList;
	if (HasUsableTarget(Data))
	{
		KeepPass(MakeShared<FMiniMapRenderData, ESPMode::ThreadSafe>(Data));
	}
}

void RenderMiniMap(FRHICommandListImmediate& RHICmdList, FMiniMapRenderData&& Data)
{
	(void)RHICmdList;
	if (HasUsableTarget(Data))
	{
		KeepPass(MakeShared<FMiniMapRenderData, ESPMode::ThreadSafe>(MoveTemp(Data)));
	}
}
