#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "ZRNRetainerBox.generated.h"

/*
 * A box that would render its content into a texture of its own, every PhaseCount frames or when
 * asked (an effect material drawn over it). Nothing is rasterised headless: the content lays out
 * and paints as it would in any box, and the render requests are counted.
 */
UCLASS()
class ZRNSCREEN_API UZRNRetainerBox : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Render Rules")
	bool bRetainRender = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Render Rules")
	int32 Phase = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Render Rules")
	int32 PhaseCount = 1;

	// Asks for the content to be rendered again on the next frame.
	UFUNCTION(BlueprintCallable, Category = "Render Rules")
	void RequestRender() { ++RenderRequests; }
	int32 GetRenderRequests() const { return RenderRequests; }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;

private:
	int32 RenderRequests = 0;
};
