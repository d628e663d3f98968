#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Canvas.generated.h"

class UFont;
class UTextureRenderTarget2D;

/*
 * Draws into a render target's pixels: text in a font, blended by the glyphs' coverage over what
 * the target holds. Nothing outside the target is touched.
 */
UCLASS()
class ENGINE_API UCanvas : public UObject
{
	GENERATED_BODY()

public:
	void SetRenderTarget(UTextureRenderTarget2D* InTarget) { Target = InTarget; }
	UTextureRenderTarget2D* GetRenderTarget() const { return Target; }

	// One line of text at PixelSize, its pen's start at Position, or centred on Position along
	// each axis asked (horizontally on its advance, vertically on the face's line height).
	void DrawText(UFont* Font, const FString& Text, FVector2D Position, int32 PixelSize, const FLinearColor& Color, bool bCentreX, bool bCentreY);

private:
	UPROPERTY(Transient)
	UTextureRenderTarget2D* Target = nullptr;
};
