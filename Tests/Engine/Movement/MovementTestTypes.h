#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/SavedMove_Character.h"
#include "MovementTestTypes.generated.h"

class UInputComponent;

// A movement component that records what the engine asks of it and can be told how to answer
// the hooks a game overrides.
UCLASS()
class UTestCharacterMovement : public UCharacterMovementComponent
{
	GENERATED_BODY()

public:
	UTestCharacterMovement();
	explicit UTestCharacterMovement(const FObjectInitializer& ObjectInitializer);

	// Answers of the hooks.
	bool bWantsToWalkOnLedge = false;
	bool bZeroLedgeMove = false;
	// Falling copies ignore a received ground mode, so they land by themselves.
	bool bIgnoreNetworkGroundModeWhileFalling = false;
	// Saved moves carry FLAG_TestBit16 while set.
	bool bSendTestBit16 = false;

	// What happened.
	int32 PrepareReplays = 0;
	int32 RestoreReplays = 0;
	int32 ReplayedMoves = 0;
	int32 ReplayedMovesWhileUpdating = 0;
	int32 Corrections = 0;
	int32 Acks = 0;
	int32 PostLandedCalls = 0;
	int32 DualCalls = 0;
	// Moves performed outside a replay: their stamps and the deltas they ran for.
	TArray<float> PerformedStamps;
	TArray<float> PerformedDeltas;
	// Stamps of the moves the client sent, each once, in order.
	TArray<float> SentStamps;
	TArray<uint32> ReceivedFlags;
	TArray<FVector> HandledClientLocations;
	TArray<FVector> CheckedClientLocations;

	static constexpr uint32 FLAG_TestBit16 = 0x10000;

	virtual bool WantsToWalkOnLedge(const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const override { return bWantsToWalkOnLedge; }
	virtual FVector GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const override;
	virtual void PrepareStateBeforeReplay() override;
	virtual void RestoreStateAfterReplay() override;
	virtual void MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel) override;
	virtual void CallServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* OldMove) override;
	virtual void UpdateFromCompressedFlags(uint32 Flags) override;
	virtual void SetPostLandedPhysics(const FHitResult& Hit) override;
	virtual void ApplyNetworkMovementMode(uint8 ReceivedMode) override;
	virtual void ServerMoveHandleClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) override;
	virtual bool ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) override;
	virtual void ServerMoveDual_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) override;
	virtual void ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode) override;
	virtual void ClientAckGoodMove_Implementation(float TimeStamp) override;
	virtual FNetworkPredictionData_Client* GetPredictionData_Client() const override;
};

// A saved move that carries the test flag in bit 16.
class FTestSavedMove : public FSavedMove_Character
{
public:
	bool bTestBit16 = false;

	virtual void Clear() override;
	virtual void SetInitialPosition(ACharacter* C) override;
	virtual uint32 GetCompressedFlags() const override;
};

class FTestPredictionData : public FNetworkPredictionData_Client_Character
{
public:
	explicit FTestPredictionData(const UCharacterMovementComponent& Movement) : FNetworkPredictionData_Client_Character(Movement) {}
	virtual FSavedMovePtr AllocateNewMove() override;
};

// A plain character whose movement is the recording component and which counts landings and
// reads its bound axes.
UCLASS()
class ATestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	explicit ATestCharacter(const FObjectInitializer& ObjectInitializer);

	UTestCharacterMovement* GetTestMovement() const;

	int32 LandedCount = 0;
	TArray<float> ForwardValues;
	// The damage types the world's kill height handed to FellOutOfWorld, one a call.
	TArray<const UDamageType*> FellOutOfWorldTypes;

	virtual void FellOutOfWorld(const UDamageType& DmgType) override;

	UFUNCTION()
	void HandleLanded(const FHitResult& Hit);

	virtual void BeginPlay() override;
	void MoveForward(float Value);
	void Turn(float Value);

protected:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
};

// A damage type a world's kill height can be given.
UCLASS()
class UTestKillZDamageType : public UDamageType
{
	GENERATED_BODY()
};

// A bare actor that records the kill height's calls, for movements other than a character's.
UCLASS()
class ATestFallingActor : public AActor
{
	GENERATED_BODY()

public:
	ATestFallingActor();

	TArray<const UDamageType*> FellOutOfWorldTypes;

	virtual void FellOutOfWorld(const UDamageType& DmgType) override;
};

// Static blocking geometry: a box of the given half extent.
UCLASS()
class ATestBlock : public AActor
{
	GENERATED_BODY()

public:
	ATestBlock();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};
