#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ParticleSystemComponent.generated.h"

class UParticleSystem;

// How a trail's width is measured between its two sockets.
UENUM(BlueprintType)
enum ETrailWidthMode
{
	ETrailWidthMode_FromCentre UMETA(DisplayName = "From Centre"),
	ETrailWidthMode_FromFirst UMETA(DisplayName = "From First Socket"),
	ETrailWidthMode_FromSecond UMETA(DisplayName = "From Second Socket"),
};

// An effect of the engine's own particle system, placed in the world. Nothing simulates or draws
// particles here: the component keeps the effect it plays, whether it is active and the trail it
// was asked to draw, so the actors that own one can be read back.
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

	UFUNCTION(BlueprintCallable, Category = "Particles")
	void SetTemplate(UParticleSystem* NewTemplate) { Template = NewTemplate; }
	UParticleSystem* GetTemplate() const { return Template; }

	bool IsTrailing() const { return bTrailing; }
	FName GetTrailFirstSocketName() const { return TrailFirstSocketName; }
	FName GetTrailSecondSocketName() const { return TrailSecondSocketName; }
	ETrailWidthMode GetTrailWidthMode() const { return TrailWidthMode; }
	float GetTrailWidth() const { return TrailWidth; }

	// Destroyed once its effect has played out; an effect that never ends is kept.
	UPROPERTY(EditAnywhere, Category = "Particles")
	bool bAutoDestroy = false;

private:
	UPROPERTY(EditAnywhere, Category = "Particles")
	UParticleSystem* Template = nullptr;

	FName TrailFirstSocketName;
	FName TrailSecondSocketName;
	TEnumAsByte<ETrailWidthMode> TrailWidthMode = ETrailWidthMode_FromCentre;
	float TrailWidth = 1.f;
	bool bTrailing = false;
};
