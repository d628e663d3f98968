#pragma once

#include "CoreMinimal.h"
#include "Game/Components/FigureOfEightTrack.h"
#include "Game/Components/FlightPathComponent.h"
#include "FigureOfEightFlightPathComponent.generated.h"

/**
 * A figure-of-eight route round the owner, found by content through FindValidPath: the owner's
 * capsule must fly both loops clear of the level. A failed search keeps the last good route and
 * is not repeated for TimeToRetestAfterFailure seconds unless the caller insists.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFigureOfEightFlightPathComponent : public UFlightPathComponent
{
	GENERATED_BODY()

public:
	virtual FVector GetTargetLocationForLinkup() override;
	virtual FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance) override;

	UFUNCTION(BlueprintCallable, Category = "Flight Path")
	bool FindValidPath(bool IgnorePreviousFailure);
	UFUNCTION(BlueprintPure, Category = "Flight Path")
	bool HasValidPath() const { return Track.bHasValidPath; }
	// The route stays where it is, only no longer counts as valid.
	UFUNCTION(BlueprintCallable, Category = "Flight Path")
	void InvalidatePath() { Track.bHasValidPath = false; }

	const FFigureOfEightTrack& GetTrack() const { return Track; }

	// The whole figure's size: each loop has half this radius.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Flight Path")
	float Radius = 1000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Flight Path")
	float TimeToRetestAfterFailure = 15.f;
	// The first search starts this far from the owner, in a random direction.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Flight Path")
	float FirstTryOffset = 250.f;

private:
	FFigureOfEightTrack& SyncedTrack();

	FFigureOfEightTrack Track;
};
