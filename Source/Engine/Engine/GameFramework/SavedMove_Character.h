#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Templates/SharedPointer.h"

class ACharacter;
class APlayerController;
class FNetworkPredictionData_Client_Character;
class UPrimitiveComponent;

/**
 * One predicted move of the owning client: the input it was made with (time stamp, delta,
 * acceleration, compressed flags) and the state before and after it, kept until the server
 * acknowledges the move or a correction makes it replayed.
 *
 * Life: taken from the pool and Clear-ed; SetMoveFor records the input and (through
 * SetInitialPosition) the start state; PostUpdate(Record) the end state after the move was
 * performed; PrepMoveFor puts the character back into the move's input state for a replay.
 * Combining: a held-back move combines with the next one (CanCombineWith, CombineWith) when both
 * have the same flags, movement modes, base and packed control rotation, like accelerations, and
 * their summed delta stays within the cap.
 */
class ENGINE_API FSavedMove_Character
{
public:
	FSavedMove_Character();
	virtual ~FSavedMove_Character();
	FSavedMove_Character(const FSavedMove_Character&) = default;
	FSavedMove_Character& operator=(const FSavedMove_Character&) = default;

	enum CompressedFlags : uint32
	{
		FLAG_JumpPressed = 0x01,
		FLAG_WantsToCrouch = 0x02,
		FLAG_Reserved_1 = 0x04,
		FLAG_Reserved_2 = 0x08,
		// The game's own flags start here; the word is 32 bits wide.
		FLAG_Custom_0 = 0x10,
		FLAG_Custom_1 = 0x20,
		FLAG_Custom_2 = 0x40,
		FLAG_Custom_3 = 0x80,
	};

	enum EPostUpdateMode
	{
		PostUpdate_Record,
		PostUpdate_Replay,
	};

	ACharacter* CharacterOwner = nullptr;

	uint32 bPressedJump : 1;
	uint32 bWantsToCrouch : 1;
	uint32 bForceMaxAccel : 1;
	// Sent alone: the move cannot be combined with a later one.
	uint32 bForceNoCombine : 1;
	// The client's time stamp wrapped after this move; it is never sent again.
	uint32 bOldTimeStampBeforeReset : 1;
	uint32 bWasJumping : 1;

	float TimeStamp = 0.f;
	float DeltaTime = 0.f;
	float CustomTimeDilation = 1.f;
	float JumpKeyHoldTime = 0.f;
	float JumpForceTimeRemaining = 0.f;
	int32 JumpMaxCount = 1;
	int32 JumpCurrentCount = 0;

	// Packed movement modes before and after the move.
	uint8 StartPackedMovementMode = 0;
	uint8 EndPackedMovementMode = 0;

	FVector StartLocation = FVector::ZeroVector;
	FVector StartRelativeLocation = FVector::ZeroVector;
	FVector StartVelocity = FVector::ZeroVector;
	FRotator StartRotation = FRotator::ZeroRotator;
	FRotator StartControlRotation = FRotator::ZeroRotator;
	TWeakObjectPtr<UPrimitiveComponent> StartBase;
	FName StartBoneName;

	FVector SavedLocation = FVector::ZeroVector;
	FRotator SavedRotation = FRotator::ZeroRotator;
	FVector SavedVelocity = FVector::ZeroVector;
	FVector SavedRelativeLocation = FVector::ZeroVector;
	FRotator SavedControlRotation = FRotator::ZeroRotator;
	TWeakObjectPtr<UPrimitiveComponent> EndBase;
	FName EndBoneName;

	// The acceleration as sent (rounded to tenths), its length and direction.
	FVector Acceleration = FVector::ZeroVector;
	float MaxSpeed = 0.f;
	float AccelMag = 0.f;
	FVector AccelNormal = FVector::ZeroVector;

	// How much acceleration may change before a move counts as important.
	float AccelMagThreshold = 1.f;
	float AccelDotThreshold = 0.9f;
	// How alike two accelerations must be for the moves to combine.
	float AccelDotThresholdCombine = 0.996f;
	float MaxSpeedThresholdCombine = 10.f;

	virtual void Clear();
	virtual void SetMoveFor(ACharacter* C, float InDeltaTime, const FVector& NewAccel, FNetworkPredictionData_Client_Character& ClientData);
	virtual void SetInitialPosition(ACharacter* C);
	// Differs from the last acknowledged move enough that losing it would matter.
	virtual bool IsImportantMove(const TSharedPtr<FSavedMove_Character>& LastAckedMove) const;
	virtual FVector GetRevertedLocation() const { return StartLocation; }
	virtual void PostUpdate(ACharacter* C, EPostUpdateMode PostUpdateMode);
	virtual bool CanCombineWith(const TSharedPtr<FSavedMove_Character>& NewMove, ACharacter* InCharacter, float MaxDelta) const;
	// Makes this move the sum of OldMove and itself; the character goes back to OldMove's start.
	virtual void CombineWith(const FSavedMove_Character* OldMove, ACharacter* InCharacter, APlayerController* PC, const FVector& OldStartLocation);
	virtual void PrepMoveFor(ACharacter* C);
	virtual uint32 GetCompressedFlags() const;
	virtual bool IsMatchingStartControlRotation(const APlayerController* PC) const;
	// The saved control rotation as the move calls send it: yaw and pitch as two 16-bit
	// angles (yaw high), roll as an 8-bit angle.
	virtual void GetPackedAngles(uint32& YawAndPitchPack, uint8& RollPack) const;

	static uint32 PackYawAndPitchTo32(float Yaw, float Pitch);
};

typedef TSharedPtr<FSavedMove_Character> FSavedMovePtr;
