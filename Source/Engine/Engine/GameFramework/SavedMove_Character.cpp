/*
 * Records a client's character moves so that they can be compared, merged and replayed. Input and
 * start state are captured before the movement runs and the end state after it, so the order of
 * SetMoveFor and PostUpdate matters. The comparisons use those snapshots to decide whether a move
 * matters or can merge with its successor. Merging and replaying go the other way and write stored
 * values back onto the character and its movement component.
 */
#include "GameFramework/SavedMove_Character.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/PlayerController.h"

FSavedMove_Character::FSavedMove_Character()
{
	// The bit-fields have no initialisers in the class, unlike the other members, so they must be
	// set here.
	bPressedJump = false;
	bWantsToCrouch = false;
	bForceMaxAccel = false;
	bForceNoCombine = false;
	bOldTimeStampBeforeReset = false;
	bWasJumping = false;
}

FSavedMove_Character::~FSavedMove_Character() = default;

// Resets the recorded state so that nothing leaks from a reused move into the next. The comparison
// thresholds are left alone, so tuned values survive reuse.
void FSavedMove_Character::Clear()
{
	CharacterOwner = nullptr;
	bPressedJump = false;
	bWantsToCrouch = false;
	bForceMaxAccel = false;
	bForceNoCombine = false;
	bOldTimeStampBeforeReset = false;
	bWasJumping = false;
	TimeStamp = 0.f;
	DeltaTime = 0.f;
	CustomTimeDilation = 1.f;
	JumpKeyHoldTime = 0.f;
	JumpForceTimeRemaining = 0.f;
	JumpMaxCount = 1;
	JumpCurrentCount = 0;
	StartPackedMovementMode = 0;
	EndPackedMovementMode = 0;
	StartLocation = FVector::ZeroVector;
	StartRelativeLocation = FVector::ZeroVector;
	StartVelocity = FVector::ZeroVector;
	StartRotation = FRotator::ZeroRotator;
	StartControlRotation = FRotator::ZeroRotator;
	StartBase = nullptr;
	StartBoneName = NAME_None;
	SavedLocation = FVector::ZeroVector;
	SavedRotation = FRotator::ZeroRotator;
	SavedVelocity = FVector::ZeroVector;
	SavedRelativeLocation = FVector::ZeroVector;
	SavedControlRotation = FRotator::ZeroRotator;
	EndBase = nullptr;
	EndBoneName = NAME_None;
	Acceleration = FVector::ZeroVector;
	MaxSpeed = 0.f;
	AccelMag = 0.f;
	AccelNormal = FVector::ZeroVector;
}

void FSavedMove_Character::SetMoveFor(ACharacter* C, float InDeltaTime, const FVector& NewAccel, FNetworkPredictionData_Client_Character& ClientData)
{
	CharacterOwner = C;
	DeltaTime = InDeltaTime;
	// Reads the live character, so it must run before the movement changes position, velocity or
	// jump state.
	SetInitialPosition(C);
	// Length and direction stay exact for combining; the acceleration itself is rounded as the
	// server receives it, and the client uses the rounded value too.
	AccelMag = NewAccel.Size();
	// A near-zero acceleration gets a zero direction instead of a division by almost nothing. Its
	// dot product with any direction is then 0, which the threshold tests treat as a change of
	// direction.
	AccelNormal = AccelMag > SMALL_NUMBER ? NewAccel / AccelMag : FVector::ZeroVector;
	Acceleration = FVector_NetQuantize10(NewAccel);
	UCharacterMovementComponent* Movement = C->GetCharacterMovement();
	MaxSpeed = Movement->GetMaxSpeed();
	// The replay's CheckJumpInput counts the jump again.
	JumpCurrentCount = C->JumpCurrentCount > 0 ? C->JumpCurrentCount - 1 : 0;
	bWantsToCrouch = Movement->bWantsToCrouch;
	bForceMaxAccel = Movement->bForceMaxAccel;
	StartPackedMovementMode = Movement->PackNetworkMovementMode();
	// Copied as it stands, so the client's clock must already show this move's time.
	TimeStamp = ClientData.CurrentTimeStamp;
}

void FSavedMove_Character::SetInitialPosition(ACharacter* C)
{
	StartLocation = C->GetActorLocation();
	StartRotation = C->GetActorRotation();
	StartVelocity = C->GetCharacterMovement()->Velocity;
	UPrimitiveComponent* const MovementBase = C->GetMovementBase();
	StartBase = MovementBase;
	StartBoneName = NAME_None;
	CustomTimeDilation = C->CustomTimeDilation;
	// The offset is written only for a base that needs one; otherwise the field keeps its earlier
	// value, which is zero after Clear.
	if (MovementBaseUtility::UseRelativeLocation(MovementBase))
	{
		StartRelativeLocation = StartLocation - MovementBase->GetComponentLocation();
	}
	StartControlRotation = C->GetControlRotation().Clamp();
	bPressedJump = C->bPressedJump;
	bWasJumping = C->bWasJumping;
	JumpKeyHoldTime = C->JumpKeyHoldTime;
	JumpForceTimeRemaining = C->JumpForceTimeRemaining;
	JumpMaxCount = C->JumpMaxCount;
}

// Both modes refresh the end state, so a replayed move holds its new result; only recording may
// also bar the move from merging.
void FSavedMove_Character::PostUpdate(ACharacter* C, EPostUpdateMode PostUpdateMode)
{
	SavedLocation = C->GetActorLocation();
	SavedRotation = C->GetActorRotation();
	SavedVelocity = C->GetCharacterMovement()->Velocity;
	SavedControlRotation = C->GetControlRotation().Clamp();
	UPrimitiveComponent* const MovementBase = C->GetMovementBase();
	EndBase = MovementBase;
	EndBoneName = NAME_None;
	if (MovementBaseUtility::UseRelativeLocation(MovementBase))
	{
		SavedRelativeLocation = SavedLocation - MovementBase->GetComponentLocation();
	}
	EndPackedMovementMode = C->GetCharacterMovement()->PackNetworkMovementMode();
	if (PostUpdateMode == PostUpdate_Record)
	{
		// A move that starts or stops the character, or changes its mode, is not merged: reverting
		// to its start for a combined move would change what happened.
		if (StartVelocity.IsZero() != SavedVelocity.IsZero() || StartPackedMovementMode != EndPackedMovementMode)
		{
			bForceNoCombine = true;
		}
	}
}

bool FSavedMove_Character::IsImportantMove(const FSavedMovePtr& LastAckedMovePtr) const
{
	const FSavedMove_Character* LastAckedMove = LastAckedMovePtr.Get();
	if (LastAckedMove == nullptr)
	{
		return true;
	}
	// The acknowledged move's end mode is compared with both ends of this one, so a mode change
	// between the two moves counts as well as one during this move.
	if (GetCompressedFlags() != LastAckedMove->GetCompressedFlags() || StartPackedMovementMode != LastAckedMove->EndPackedMovementMode || EndPackedMovementMode != LastAckedMove->EndPackedMovementMode)
	{
		return true;
	}
	if (Acceleration != LastAckedMove->Acceleration)
	{
		// With the default thresholds, lengths of 2048 and 2046 differ by 2, more than 1, and make
		// the move important. So does a turn of over about 26 degrees, where the dot product drops
		// below 0.9.
		return FMath::Abs(AccelMag - LastAckedMove->AccelMag) > AccelMagThreshold || (AccelNormal | LastAckedMove->AccelNormal) < AccelDotThreshold;
	}
	return false;
}

// Called on the older, held move with the newer one as argument. The tests are not symmetric: the
// time stamp reset and the end mode are checked on the older move.
bool FSavedMove_Character::CanCombineWith(const FSavedMovePtr& NewMovePtr, ACharacter* InCharacter, float MaxDelta) const
{
	const FSavedMove_Character* NewMove = NewMovePtr.Get();
	if (NewMove == nullptr || bForceNoCombine || NewMove->bForceNoCombine || bOldTimeStampBeforeReset)
	{
		return false;
	}
	if (CustomTimeDilation != NewMove->CustomTimeDilation || Acceleration.IsZero() != NewMove->Acceleration.IsZero())
	{
		return false;
	}
	// The sum must stay within the longest delta a move may carry.
	if (NewMove->DeltaTime + DeltaTime >= MaxDelta)
	{
		return false;
	}
	if (StartVelocity.IsZero() != NewMove->StartVelocity.IsZero())
	{
		return false;
	}
	// Skipped when both accelerations are zero, since zero directions would give a dot product of
	// 0 and block two idle moves. The default 0.996 allows a turn of about 5 degrees.
	if (!Acceleration.IsZero() && (FMath::Abs(AccelMag - NewMove->AccelMag) > AccelMagThreshold || (AccelNormal | NewMove->AccelNormal) < AccelDotThresholdCombine))
	{
		return false;
	}
	if (FMath::Abs(MaxSpeed - NewMove->MaxSpeed) > MaxSpeedThresholdCombine || GetCompressedFlags() != NewMove->GetCompressedFlags())
	{
		return false;
	}
	if (StartBase.Get() != NewMove->StartBase.Get() || StartBoneName != NewMove->StartBoneName)
	{
		return false;
	}
	// Both moves must start in one mode, and the older must also end in it, so no mode change is
	// hidden inside the merged delta.
	if (StartPackedMovementMode != NewMove->StartPackedMovementMode || EndPackedMovementMode != NewMove->StartPackedMovementMode)
	{
		return false;
	}
	// Both halves go with one view: their packed control rotations must agree.
	uint32 YawPitch = 0;
	uint8 Roll = 0;
	uint32 NewYawPitch = 0;
	uint8 NewRoll = 0;
	GetPackedAngles(YawPitch, Roll);
	NewMove->GetPackedAngles(NewYawPitch, NewRoll);
	return YawPitch == NewYawPitch && Roll == NewRoll;
}

// Called on the newer move, with the held one as OldMove. Of this move only DeltaTime changes; the
// older start state goes onto the character, from which the merged move is then performed.
void FSavedMove_Character::CombineWith(const FSavedMove_Character* OldMove, ACharacter* InCharacter, APlayerController* PC, const FVector& OldStartLocation)
{
	UCharacterMovementComponent* Movement = InCharacter->GetCharacterMovement();
	// Back to where the held move began; the combined move plays both deltas from there.
	Movement->UpdatedComponent->SetWorldLocationAndRotation(OldStartLocation, OldMove->StartRotation, false, nullptr, ETeleportType::TeleportPhysics);
	Movement->Velocity = OldMove->StartVelocity;
	InCharacter->SetBase(OldMove->StartBase.Get(), OldMove->StartBoneName);
	// Has to follow the teleport and the base change, because the floor found earlier belongs to
	// the place just left.
	Movement->UpdateFloorFromAdjustment();
	// For example, a held 0.016 s and a new 0.017 s become one move of 0.033 s.
	DeltaTime += OldMove->DeltaTime;
	InCharacter->JumpForceTimeRemaining = OldMove->JumpForceTimeRemaining;
	InCharacter->JumpKeyHoldTime = OldMove->JumpKeyHoldTime;
	InCharacter->JumpCurrentCount = OldMove->JumpCurrentCount;
}

void FSavedMove_Character::PrepMoveFor(ACharacter* C)
{
	UCharacterMovementComponent* Movement = C->GetCharacterMovement();
	Movement->bForceMaxAccel = bForceMaxAccel;
	C->JumpKeyHoldTime = JumpKeyHoldTime;
	C->JumpForceTimeRemaining = JumpForceTimeRemaining;
	C->JumpMaxCount = JumpMaxCount;
	C->JumpCurrentCount = JumpCurrentCount;
	C->bWasJumping = bWasJumping;
	// The start mode is taken from the character instead of being restored to it, so after a
	// correction the move records the mode its replay really starts in.
	StartPackedMovementMode = Movement->PackNetworkMovementMode();
}

// Jump and crouch together give 0x01 | 0x02 = 0x03. IsImportantMove and CanCombineWith compare
// this word, so a flag added here also affects which moves matter and which merge.
uint32 FSavedMove_Character::GetCompressedFlags() const
{
	uint32 Result = 0;
	if (bPressedJump)
	{
		Result |= FLAG_JumpPressed;
	}
	if (bWantsToCrouch)
	{
		Result |= FLAG_WantsToCrouch;
	}
	return Result;
}

bool FSavedMove_Character::IsMatchingStartControlRotation(const APlayerController* PC) const
{
	// Equals compares normalised differences, so a stored 270 still matches a live -90 although
	// the stored rotation was clamped. Without a controller nothing matches.
	return PC != nullptr && StartControlRotation.Equals(PC->GetControlRotation(), 1e-4f);
}

uint32 FSavedMove_Character::PackYawAndPitchTo32(float Yaw, float Pitch)
{
	const uint32 YawShort = FRotator::CompressAxisToShort(Yaw);
	const uint32 PitchShort = FRotator::CompressAxisToShort(Pitch);
	// Each angle fills 16 bits, with a full turn as 65536 steps. Yaw 90 becomes 0x4000 and pitch
	// -90 wraps to 0xC000, giving 0x4000C000; the wrap keeps a negative pitch out of the yaw half.
	return (YawShort << 16) | PitchShort;
}

void FSavedMove_Character::GetPackedAngles(uint32& YawAndPitchPack, uint8& RollPack) const
{
	YawAndPitchPack = PackYawAndPitchTo32(SavedControlRotation.Yaw, SavedControlRotation.Pitch);
	// Roll has just 256 steps to the turn, about 1.4 degrees each, so 90 becomes 64 and smaller
	// differences can vanish in the merge test.
	RollPack = FRotator::CompressAxisToByte(SavedControlRotation.Roll);
}
