#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ZRNRuntimeLandscapeModifierComponent.generated.h"

/**
 * One change to the runtime landscape: an outline (Points, in the component's space) and how the
 * terrain around it falls off. The landscape records it and reshapes nothing. A modifier marked as
 * needing an update waits in the world's landscape until it is applied, then counts as built.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNLANDSCAPE_API UZRNRuntimeLandscapeModifierComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Queues the modifier in the world's landscape; without one it stays pending.
	void MarkNeedsUpdate();
	// Called by the landscape when it has applied the modifier.
	void MarkApplied();

	bool NeedsUpdate() const { return bNeedsUpdate; }
	bool IsBuilt() const { return bBuilt; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	TArray<FVector> Points;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	int32 ModifierPriority = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	float FalloffDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	int32 FalloffSubdivisionCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	float MinFalloffNoiseDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	float MaxFalloffNoiseDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	uint8 FalloffEaseFunction = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	float ThresholdTop = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	float ThresholdBottom = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	int32 VertexSmoothCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	FVector2D ModifierAlpha = FVector2D::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bConsiderForSeamFix = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bMaskRead = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bMaskWrite = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bWriteSmaller = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bWriteLarger = false;

	// Whether the outline blocks the landscape the way a level does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bLevelBlocker = true;

	// The four options a modifier is switched by.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bModifierEnabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bModifyHeight = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bRemoveFoliage = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Modifier")
	bool bDrawDebug = false;

private:
	bool bNeedsUpdate = false;
	bool bBuilt = false;
};
