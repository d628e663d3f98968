#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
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

private:
	TArray<FColor> Pixels;
	int32 ResourceUpdates = 0;
};
