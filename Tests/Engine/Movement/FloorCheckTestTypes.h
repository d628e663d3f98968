#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "FloorCheckTestTypes.generated.h"

// A movement component that counts its floor sweeps and asks every floor question a second
// time with a forced fresh sweep, keeping what differed: a floor check that answered from an
// earlier sweep must give exactly what a sweep would have.
UCLASS()
class UFloorCheckTestMovement : public UCharacterMovementComponent
{
	GENERATED_BODY()

public:
	UFloorCheckTestMovement();
	explicit UFloorCheckTestMovement(const FObjectInitializer& ObjectInitializer);

	// The character's own floor sweeps (the fresh ones asked for comparison are not counted), and
	// its floor checks that swept nothing though no downward sweep was handed to them: those that
	// took the last sweep's answer.
	mutable int32 FloorSweeps = 0;
	mutable int32 ReusedFloorChecks = 0;
	// One line per floor check whose answer differed from the fresh sweep's.
	mutable TArray<FString> Mismatches;

	virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation, const FHitResult* DownwardSweepResult = nullptr) const override;
	virtual bool FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const override;
};

UCLASS()
class AFloorCheckTestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	explicit AFloorCheckTestCharacter(const FObjectInitializer& ObjectInitializer);

	UFloorCheckTestMovement* GetFloorCheckMovement() const;
};
