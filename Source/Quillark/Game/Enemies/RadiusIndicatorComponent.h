#pragma once

#include "CoreMinimal.h"
#include "ProceduralMeshComponent.h"
#include "RadiusIndicatorComponent.generated.h"

// A flat disc with a coloured rim marking an area of effect, sized by grenades, mines and
// attacks through SetRadius. Holds its settings; it builds no mesh and does not blink yet.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URadiusIndicatorComponent : public UProceduralMeshComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Indicator")
	void SetRadius(float NewRadius) { Radius = NewRadius; }
	void SetBlinkInterval(float NewBlinkInterval) { BlinkInterval = NewBlinkInterval; }
	void SetInnerColor(const FLinearColor& NewColor) { InnerColor = NewColor; }
	void SetEdgeColor(const FLinearColor& NewColor) { EdgeColor = NewColor; }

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
};
