#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ThreatManager.generated.h"

class APlayerController;

/**
 * Tells the local player from which directions danger comes: every frame it fills, for each of
 * 30 sectors of 12 degrees around the pawn and for three kinds of danger (general, melee, damage
 * shapes), the strongest weight of the frame, and hands out the table finished by the last frame
 * while it fills the other. One per world, on the game state; nothing of it is replicated.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThreatManager : public UActorComponent
{
	GENERATED_BODY()

public:
	static constexpr int32 NumBands = 3;

	UThreatManager();

	// The game state's threat manager, or null.
	UFUNCTION(BlueprintPure, Category = "Threat", meta = (WorldContext = "WorldContextObject"))
	static UThreatManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	int32 GetNumStep() const { return NumSteps; }
	// Radians.
	float GetAngleStep() const { return AngleStep; }
	// NumBands groups of GetNumStep() levels, as the last frame finished them; not to be kept
	// across frames.
	const TArray<float>& GetThreatLevels() const { return LevelBuffers[1 - WriteIndex]; }

protected:
	// The frame's trackers, between the reset of the table being filled and the fading.
	virtual void TrackThreats(float DeltaTime) {}
	// The frame's weight for one entry of the table being filled: the stronger one stays.
	void WriteLevel(int32 Entry, float Weight);

	// Sectors fixed at begin of play whatever is set here.
	UPROPERTY(EditDefaultsOnly, Category = "Threat")
	int32 NumSteps = 30;
	// Above 0: a sector keeps its last weight this long after its last threat, then fades.
	UPROPERTY(EditDefaultsOnly, Category = "Threat")
	float DataFadeOutDelay = 0.f;

	UPROPERTY(Transient)
	float AngleStep = 0.f;
	UPROPERTY(Transient)
	APlayerController* CachedPlayerController = nullptr;

private:
	void HoldOrFadeStaleLevels(float DeltaTime);

	TArray<float> LevelBuffers[2];
	TArray<float> LastUpdateTimes;
	int32 WriteIndex = 0;
};
