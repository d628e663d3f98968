#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "TeleporterHandler.generated.h"

class ACorvainCharacter;
class APlayerCharacter;
class UTeleporterHandler;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCharacterArrivalDelegate, ACorvainCharacter*, ArrivingCharacter, UTeleporterHandler*, SourceTeleport);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnCharacterDepartureDelegate, ACorvainCharacter*, LeavingCharacter, UTeleporterHandler*, TargetTeleport);

/*
 * The end point of a teleport: where characters arrive, with a few spots around that place
 * handed out in turn so that characters arriving together do not land on one another, the
 * target of the next departure, and the start of a character's teleport. The character's own
 * teleport asks the destination for its location and tells the origin of the departure and the
 * destination of the arrival, which reserve and free the spots.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UTeleporterHandler : public USceneComponent
{
	GENERATED_BODY()

public:
	// The spots lie this far apart in a sunflower pattern around Location, none on it.
	static constexpr int32 ArrivalSpotCount = 3;
	static constexpr float ArrivalSpotSpacing = 50.f;

	// Location becomes Target and every spot is rebuilt free around it.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void SetTeleportLocation(FVector Target);
	// The first free spot in spot order; Location when none is free (or none was built).
	UFUNCTION(BlueprintPure, Category = "Teleport")
	FVector GetTeleportLocation() const;
	// Asks the character to teleport from here to the target or the override destination;
	// nothing without either, or without a live character.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	virtual void DoTeleport(APlayerCharacter* CharToTeleport);

	void SetTarget(UTeleporterHandler* Target) { CurrentTarget = Target; }
	UTeleporterHandler* GetTarget() const { return CurrentTarget; }
	void SetTeleportOverrideDestination(const FVector& Target) { OverrideDestinationLocation = Target; }
	FVector GetTeleportOverrideDestination() const { return OverrideDestinationLocation; }
	// Set by the pad that owns the handler; the character's teleport reads it from its origin.
	void SetIsPadHandler(bool bPad) { bIsPadHandler = bPad; }
	bool IsPadHandler() const { return bIsPadHandler; }

	// Bound to this handler's own departure event: reserves the first free spot of Handler (the
	// destination) for Player; nothing when all are taken.
	UFUNCTION()
	void OnCharacterDeparted(ACorvainCharacter* Player, UTeleporterHandler* Handler);
	// Bound to this handler's own arrival event: frees Player's spot here, if it holds one.
	UFUNCTION()
	void OnCharacterArrived(ACorvainCharacter* Player, UTeleporterHandler* Handler);

	// The character that holds spot Index; null when the spot is free or there is no such spot.
	ACorvainCharacter* GetSpotOccupant(int32 Index) const;
	int32 GetSpotCount() const { return ArrivalSpots.Num(); }

	UPROPERTY(BlueprintAssignable, Category = "Teleport")
	FOnCharacterArrivalDelegate OnCharacterArrival;
	UPROPERTY(BlueprintAssignable, Category = "Teleport")
	FOnCharacterDepartureDelegate OnCharacterDeparture;

	UPROPERTY(BlueprintReadOnly, Category = "Teleport")
	UTeleporterHandler* CurrentTarget = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Teleport")
	FVector Location = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Teleport")
	FVector OverrideDestinationLocation = FVector::ZeroVector;

private:
	struct FArrivalSpot
	{
		// A character destroyed on its way no longer holds its spot.
		TWeakObjectPtr<ACorvainCharacter> Occupant;
		FVector Location = FVector::ZeroVector;
	};
	void ReserveSpot(ACorvainCharacter* Player);

	TArray<FArrivalSpot> ArrivalSpots;
	bool bIsPadHandler = false;
};
