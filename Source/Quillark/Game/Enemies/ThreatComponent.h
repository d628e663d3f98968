#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Enemies/ThreatTypes.h"
#include "ThreatComponent.generated.h"

/**
 * A timed threat that content starts on an enemy (or any actor): each frame of its duration it
 * reports itself to the threat manager from the component's place, facing its forward direction.
 * An enemy reports only while it is visible as a threat, aimed at its current target. It ticks
 * before physics, so the manager handles a report the frame it is made.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UThreatComponent();

	// Reports at once and, for a positive duration, every frame until it has run out. Nothing
	// while the component is not active.
	UFUNCTION(BlueprintCallable, Category = "Threat")
	void StartThreat(EThreatType InType, EThreatLevel InThreatLevel, float InDuration);
	// The threat runs out at once.
	UFUNCTION(BlueprintCallable, Category = "Threat")
	void StopThreat();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	float GetTime() const { return Time; }
	float GetDuration() const { return Duration; }
	// How many threats were started here, so that a watcher can tell a new one from a running one.
	int32 GetStartCount() const { return StartCount; }

protected:
	UPROPERTY(Transient)
	EThreatType Type = EThreatType::MELEE;
	UPROPERTY(Transient)
	EThreatLevel Level = EThreatLevel::NONE;
	// How long the threat lasts, and the seconds it has run.
	UPROPERTY(Transient)
	float Duration = 0.f;
	UPROPERTY(Transient)
	float Time = 0.f;

private:
	void Report();

	int32 StartCount = 0;
};
