#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Components/BoxComponent.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "Game/Components/EnemySoftCollisionComponent.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Character.h"
#include "PlayerMovementTestTypes.generated.h"

class UPrimitiveComponent;

// Static blocking geometry: a box of the given half extent.
UCLASS()
class APlayerMovementTestBlock : public AActor
{
	GENERATED_BODY()

public:
	APlayerMovementTestBlock();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A soft-collision component that records the pushes it receives.
UCLASS()
class URecordingSoftCollisionComponent : public USoftCollisionComponent
{
	GENERATED_BODY()

public:
	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime) override { Received.Add(Force); }

	TArray<FVector> Received;
};

// An enemy's soft collision that writes its pushes down instead of moving, so that a test sees
// what one contact asks of it.
UCLASS()
class URecordingEnemySoftCollisionComponent : public UEnemySoftCollisionComponent
{
	GENERATED_BODY()

public:
	using UEnemySoftCollisionComponent::HandleSoftCollision;
	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime) override { Received.Add(Force); }

	TArray<FVector> Received;
};

// The player's soft collision with overlaps a test gives it instead of gathered ones.
UCLASS()
class UScriptedPlayerSoftCollisionComponent : public UPlayerSoftCollisionComponent
{
	GENERATED_BODY()

public:
	TArray<FSoftCollisionInstance> ScriptedInstances;

protected:
	virtual void UpdateSoftCollisionInstances() override { CollisionInstances = ScriptedInstances; }
};

// A plain character that moves without a controller.
UCLASS()
class ASoftCollisionTestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	explicit ASoftCollisionTestCharacter(const FObjectInitializer& ObjectInitializer);
};

// An actor in soft collision whose shape a test chooses.
UCLASS()
class ASoftCollisionTestActor : public AActor, public ISoftCollisionActor
{
	GENERATED_BODY()

public:
	ASoftCollisionTestActor();

	virtual UPrimitiveComponent* GetSoftCollisionPrimitive_Implementation() const override { return Primitive; }

	UPROPERTY()
	UBoxComponent* Box = nullptr;

	UPROPERTY()
	UPrimitiveComponent* Primitive = nullptr;
};

// The project's collision profiles and channels, loaded once for a test suite.
void LoadPlayerMovementTestConfig();
// A static BlockAll box of the given half extent centred at Location.
APlayerMovementTestBlock* SpawnPlayerMovementTestBlock(UWorld* World, const FVector& Location, const FVector& HalfExtent);

// The player movement with what the client and host did counted.
UCLASS()
class UCountingPlayerMovementComponent : public UPlayerMovementComponent
{
	GENERATED_BODY()

public:
	virtual void ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode) override;
	virtual void MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel) override;
	virtual bool ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) override;

	// Client: corrections received. Host: stamps of the moves performed (replays excluded) and of
	// the moves whose location was checked.
	int32 Corrections = 0;
	TArray<float> PerformedStamps;
	TArray<float> CheckedStamps;
	// Host: the fastest horizontal speed after a performed move.
	float FastestSpeed = 0.f;
};

// The player character in a world of its own: physics without a controller.
UCLASS()
class APlayerMovementTestCharacter : public APlayerCharacter
{
	GENERATED_BODY()

public:
	APlayerMovementTestCharacter();
	explicit APlayerMovementTestCharacter(const FObjectInitializer& ObjectInitializer);

	UPlayerMovementComponent* PlayerMovement() const { return Cast<UPlayerMovementComponent>(GetCharacterMovement()); }

	// Judges a jump by the engine's rules alone: this pawn has no controller or running game, which
	// the player's own rules ask for.
	bool bEngineJumpRules = false;
	virtual bool CanJumpInternal() const override { return bEngineJumpRules ? ACharacter::CanJumpInternal() : Super::CanJumpInternal(); }
	// Without a controller it never commits a ground movement type, which the player's speed follows:
	// it moves at the movement's walk speed, as the base class does.
	virtual float GetCharacterMaxSpeed() const override { return ABasePlayerCharacter::GetCharacterMaxSpeed(); }
};

/*
 * A player pawn on the base class with its own small share of the predicted state: a sprint wish
 * (sent as bit 0x40, speed 900 instead of 600) and the client-authority switch in the ext record,
 * with its replay hooks counted. Stands in for the player character until its own hooks exist.
 */
UCLASS()
class APredictedMoveTestCharacter : public ABasePlayerCharacter
{
	GENERATED_BODY()

public:
	APredictedMoveTestCharacter();
	explicit APredictedMoveTestCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveFlags(uint32 Flags) override;
	virtual void PrepareStateBeforeReplay() override;
	virtual void RestoreStateAfterReplay() override;
	virtual void StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void UpdateStateBeforeMovement(float DeltaSeconds) override;

	UCountingPlayerMovementComponent* Movement() const { return Cast<UCountingPlayerMovementComponent>(GetCharacterMovement()); }

	static constexpr float WalkSpeed = 600.f;
	static constexpr float SprintSpeed = 900.f;

	bool bWantsToSprint = false;
	// Added to the speed on this machine only: a client that cheats its speed.
	float LocalExtraSpeed = 0.f;
	int32 PrepareCount = 0;
	int32 RestoreCount = 0;
	// Host: the client-authority switch of each record applied, in order.
	TArray<bool> ReceivedAuthority;

private:
	bool bReplaySavedWantsToSprint = false;
};

// Keeps the moves OnLedgeMove announced.
UCLASS()
class ULedgeMoveRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Record(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir) { Deltas.Add(Delta); }

	TArray<FVector> Deltas;
};
