#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/OutOfBoundsManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameplayEffect.h"
#include "OutOfBoundsTestTypes.generated.h"

class USplineComponent;

// Boots the local player's character, without the game's state (so outside any room) unless
// the game state class is set.
UCLASS()
class AOutOfBoundsTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AOutOfBoundsTestGameMode();
};

// The same with the game's state: a world without a generated map is one room, room 0.
UCLASS()
class AOutOfBoundsRoomTestGameMode : public AOutOfBoundsTestGameMode
{
	GENERATED_BODY()

public:
	AOutOfBoundsRoomTestGameMode();
};

// A bounds outline: a closed spline whose points a test sets.
UCLASS()
class ADamageTestBoundsSpline : public AActor
{
	GENERATED_BODY()

public:
	ADamageTestBoundsSpline();

	UPROPERTY()
	USplineComponent* Spline = nullptr;
};

UCLASS()
class UDamageTestBandEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UDamageTestBandEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

UCLASS()
class UDamageTestFarBandEffect : public UDamageTestBandEffect
{
	GENERATED_BODY()
};

UCLASS()
class UDamageTestAlwaysOnEffect : public UDamageTestBandEffect
{
	GENERATED_BODY()
};

// A manager tuned for tests (see the constructor) whose state a test reaches.
UCLASS()
class ADamageTestOutOfBoundsManager : public AOutOfBoundsManager
{
	GENERATED_BODY()

public:
	ADamageTestOutOfBoundsManager();

	float TimeOutside() const { return TimeOutOfBounds; }
	int32 Band() const { return CurrentBoundaryIndex; }
	int32 Doors() const { return DoorLocations.Num(); }
	int32 Moving() const { return MovementDirection; }
	bool BandEffectsOn() const { return bBoundaryEffectsApplied; }
	bool IsInitialized() const { return bInitialized; }
	void UpdateEffects(float Distance) { UpdateGameplayEffect(Distance); }
	void SetMoving(int32 Direction) { MovementDirection = Direction; }
	// Follows Player as a successful Initialize would.
	void Follow(APlayerCharacter* Player) { PlayerCharacter = Player; }
};

// The same placed so that a client has a copy without authority, which asks the host.
UCLASS()
class ADamageTestReplicatedOutOfBoundsManager : public ADamageTestOutOfBoundsManager
{
	GENERATED_BODY()

public:
	ADamageTestReplicatedOutOfBoundsManager() { SetReplicates(true); }
};
