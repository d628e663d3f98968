#pragma once

#include "CoreMinimal.h"
#include "ProceduralMeshComponent.h"
#include "RadiusIndicatorComponent.generated.h"

// A flat disc with a coloured rim marking an area of effect, sized by grenades, mines and
// attacks through SetRadius: one mesh section whose disc and rim have their own vertices, so the
// colours meet at a hard edge. With a blink interval it shows and hides in turn, each for one
// interval. It collides with nothing and keeps its own rotation and scale.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URadiusIndicatorComponent : public UProceduralMeshComponent
{
	GENERATED_BODY()

public:
	URadiusIndicatorComponent();

	// Rebuilds the disc at once.
	UFUNCTION(BlueprintCallable, Category = "Indicator")
	void SetRadius(float NewRadius);
	// These only store the value: it shows at the next rebuild (the blink at the next begin play).
	void SetEdgeWidth(float NewEdgeWidth) { EdgeWidth = NewEdgeWidth; }
	void SetNumSegments(int32 NewNumSegments) { NumSegments = NewNumSegments; }
	void SetBlinkInterval(float NewBlinkInterval) { BlinkInterval = NewBlinkInterval; }
	void SetInnerColor(const FLinearColor& NewColor) { InnerColor = NewColor; }
	void SetEdgeColor(const FLinearColor& NewColor) { EdgeColor = NewColor; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	float Radius = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	float EdgeWidth = 5.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	int32 NumSegments = 30;

	// Seconds between visibility toggles; 0 or less does not blink.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	float BlinkInterval = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	FLinearColor InnerColor = FLinearColor(FColor(255, 85, 255, 255));

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Indicator")
	FLinearColor EdgeColor = FLinearColor(FColor(85, 255, 255, 255));

protected:
	// Section 0 in place of every section: the disc, then the rim when it has a width.
	void RebuildMesh();
};
