#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Engine/Texture.h"
#include "HAL/CriticalSection.h"
#include "Templates/Function.h"
#include "TextureRenderTarget2D.generated.h"

/**
 * A texture something draws into: its size, clear colour and a buffer of pixels (row by row,
 * SizeX x SizeY) that render plug-ins write and pictures of the screen read.
 */
UCLASS(BlueprintType)
class ENGINE_API UTextureRenderTarget2D : public UTexture
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "TextureRenderTarget2D")
	int32 SizeX = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "TextureRenderTarget2D")
	int32 SizeY = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "TextureRenderTarget2D")
	FLinearColor ClearColor = FLinearColor(0.f, 1.f, 0.f, 1.f);

	// Sizes of 1..16384 a side; anything else leaves the target empty.
	void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY) { InitAutoFormat(InSizeX, InSizeY); }
	void UpdateResourceImmediate(bool bClearRenderTarget = true);
	virtual void UpdateResource();

	TArray<FColor>& GetPixels() { return Pixels; }
	const TArray<FColor>& GetPixels() const { return Pixels; }
	int32 GetResourceUpdateCount() const { return ResourceUpdates; }

	// A draw that writes the pixels once someone reads them (a picture): a render plug-in keeps
	// its last pass here, so drawing costs nothing until the target is looked at. A later draw
	// replaces one not yet run. Any thread may set it.
	void SetPendingDraw(TUniqueFunction<void(UTextureRenderTarget2D&)> Draw);
	bool HasPendingDraw() const;
	// Work under way that will hand the target a draw (a pass assembled on a worker): a read
	// waits for it first.
	void AddDrawPrerequisite(const FGraphEventRef& Work);
	// Waits for the draw's prerequisites and the render commands queued so far, runs the pending
	// draw, if any (on the reading thread), and answers the pixels.
	const TArray<FColor>& ReadPixels();

private:
	TArray<FColor> Pixels;
	int32 ResourceUpdates = 0;
	mutable FCriticalSection PendingDrawLock;
	TUniqueFunction<void(UTextureRenderTarget2D&)> PendingDraw;
	FGraphEventArray DrawPrerequisites;
};
