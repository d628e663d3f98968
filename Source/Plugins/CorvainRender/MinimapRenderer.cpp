#include "MinimapRenderer.h"

#include "Engine/TextureRenderTarget2D.h"
#include "MiniMapRenderData.h"
#include "Private/MinimapRasterizer.h"
#include "RHI/RHICommandList.h"

void RenderMiniMap(FRHICommandListImmediate& RHICmdList, const FMiniMapRenderData& Data)
{
	(void)RHICmdList;
	UTextureRenderTarget2D* Target = Data.RenderTarget.Get();
	if (Target == nullptr || Target->SizeX <= 0 || Target->SizeY <= 0)
	{
		return;
	}
	TSharedRef<const FMiniMapRenderData, ESPMode::ThreadSafe> Pass = MakeShared<const FMiniMapRenderData, ESPMode::ThreadSafe>(Data);
	Target->SetPendingDraw([Pass](UTextureRenderTarget2D& DrawTarget) { RasterizeMiniMap(*Pass, DrawTarget); });
	if (Data.GpuResources.IsValid())
	{
		Data.GpuResources->NotePassDrawn();
	}
}
