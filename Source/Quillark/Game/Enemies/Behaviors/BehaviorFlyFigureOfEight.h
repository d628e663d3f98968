#pragma once

#include "CoreMinimal.h"
#include "Game/Components/FigureOfEightTrack.h"
#include "Game/Enemies/Behaviors/BehaviorFlyOnFlightPath.h"
#include "BehaviorFlyFigureOfEight.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyFigureOfEightSettings
{
	GENERATED_BODY()

	// The whole figure's size: each loop has half this radius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float Radius = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float TimeToRetestAfterFailure = 15.f;
};

/**
 * Flies the enemy round a figure-of-eight route of its own, which content finds with
 * FindValidPath (the enemy's capsule must fly both loops clear of the level).
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyFigureOfEight : public UBehaviorFlyOnFlightPath
{
	GENERATED_BODY()

public:
	virtual void Enter() override {}
	virtual FVector GetTargetLocationForLinkup() override;
	virtual FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance) override;

	UFUNCTION(BlueprintCallable, Category = "Behavior")
	bool FindValidPath(bool IgnorePreviousFailure);
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool HasValidPath() const { return Track.bHasValidPath; }
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void InvalidatePath() { Track.bHasValidPath = false; }
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	FVector GetTargetLocationForLinkupBP() { return GetTargetLocationForLinkup(); }

	const FFigureOfEightTrack& GetTrack() const { return Track; }

	// Filled from the behaviour's data asset.
	FBehaviorFlyFigureOfEightSettings Settings;
	// The first search starts this far from the enemy, in a random direction.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float FirstTryOffset = 250.f;

private:
	FFigureOfEightTrack& SyncedTrack();

	FFigureOfEightTrack Track;
};
