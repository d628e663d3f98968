#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ParticleSystemComponent.generated.h"

// How a trail's width is measured between its two sockets.
UENUM(BlueprintType)
enum ETrailWidthMode
{
	ETrailWidthMode_FromCentre UMETA(DisplayName = "From Centre"),
	ETrailWidthMode_FromFirst UMETA(DisplayName = "From First Socket"),
	ETrailWidthMode_FromSecond UMETA(DisplayName = "From Second Socket"),
};

// An effect of the engine's own particle system, placed in the world. Nothing simulates or draws
// particles here: the component keeps the trail it was asked to draw, so the actors that own one
// can be read back.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UParticleSystemComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	// Starts the trail emitters drawing between two sockets of the component's parent.
	UFUNCTION(BlueprintCallable, Category = "Particles|Trails")
	void BeginTrails(FName InFirstSocketName, FName InSecondSocketName, ETrailWidthMode InWidthMode, float InWidth);
	UFUNCTION(BlueprintCallable, Category = "Particles|Trails")
	void EndTrails();

	bool IsTrailing() const { return bTrailing; }
	FName GetTrailFirstSocketName() const { return TrailFirstSocketName; }
	FName GetTrailSecondSocketName() const { return TrailSecondSocketName; }
	ETrailWidthMode GetTrailWidthMode() const { return TrailWidthMode; }
	float GetTrailWidth() const { return TrailWidth; }

private:
	FName TrailFirstSocketName;
	FName TrailSecondSocketName;
	TEnumAsByte<ETrailWidthMode> TrailWidthMode = ETrailWidthMode_FromCentre;
	float TrailWidth = 1.f;
	bool bTrailing = false;
};
