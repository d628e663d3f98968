#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "LocomotionAnimTypes.generated.h"

class UAnimSequence;

// How a locomotion animation is played: looped, or once from one motion to another.
UENUM(BlueprintType)
enum class ELocomotionAnimType : uint8
{
	Invalid = 0,
	Loop = 1,
	Transition = 2,
};

// What a locomotion animation does to the character's motion.
UENUM(BlueprintType)
enum class ELocomotionAnimMovementType : uint8
{
	Invalid = 0,
	Accelerating = 1,
	Decelerating = 2,
	Idle = 3,
	Movement = 4,
	StationaryRotation = 5,
};

// One motion measured from an animation, with an optional hand-set replacement.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimInfo
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionCharacterInfo AnimInfo;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bOverrideInfo = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionCharacterInfo AnimInfoOverride;

	const FLocomotionCharacterInfo& GetEffective() const { return bOverrideInfo ? AnimInfoOverride : AnimInfo; }
};

// What the analysis of one animation found.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	UAnimSequence* AnimSequence = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimInfo StartInfo;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimInfo EndInfo;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimInfo AverageInfo;

	// The animation's special requirements, compared with the character's own objects.
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Locomotion")
	TArray<ULocomotionSpecialCharacterInfo_Base*> SpecialInfo;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Locomotion")
	ELocomotionAnimType AnimType = ELocomotionAnimType::Invalid;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Locomotion")
	ELocomotionAnimMovementType AnimMovementType = ELocomotionAnimMovementType::Invalid;
};

// How one animation of a collection is played.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bCanDeltaCorrectRotation = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bCanBeInterrupted = true;

	// Seconds into the animation after which it may be interrupted; -1: always.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float AllowInterruptAfterTime = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bAlwaysStartFromBeginning = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bOverrideAnimType = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	ELocomotionAnimType AnimTypeOverride = ELocomotionAnimType::Loop;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bAllowExternalRotation = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bShuffleVariants = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bPoseMatchVariants = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bOverrideMinMaxStretchOverrides = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float MinTimeStretchOverride = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float MaxTimeStretchOverride = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	bool bOverrideBlendOutTime = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float BlendOutTimeOverride = 0.f;
};

// One entry of a locomotion collection.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnim
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Locomotion")
	UAnimSequence* AnimSequence = nullptr;

	// Sequences played in the main one's place.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	TArray<UAnimSequence*> Variants;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimData Data;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnimSettings Settings;

	ELocomotionAnimType GetEffectiveType() const { return Settings.bOverrideAnimType ? Settings.AnimTypeOverride : Data.AnimType; }
};

// An animation and the rate to play it at.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimQueryResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	FLocomotionAnim LocomotionAnim;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float PlayRate = 1.f;
};

// The scales and weights of the collection's scoring.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimScoringSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float ZeroVectorDifferenceScale = 0.0005f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float NonZeroVectorDifferenceScale = 0.00005f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float DirectionMismatchScoreMultiplier = 0.33333299f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float RotationUndershootScoreMultiplier = 0.75f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float ContinuousRotationScoringScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float CurrentVelocityWeight = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float TargetVelocityWeight = 4.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float TargetRotationWeight = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locomotion")
	float SpecialRequirementsWeight = 1.f;
};

// What scoring one candidate needs to know besides the motions.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimScoringContext
{
	GENERATED_BODY()

	// -1 for a candidate that is not playing, else the playing montage's position.
	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float AnimProgress = -1.f;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	bool bPreventRotationToRotationTransitions = false;
};

// A candidate's four scores; its total is their sum.
USTRUCT(BlueprintType)
struct QUILLARK_API FLocomotionAnimScoringResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float CurrentVelocityScore = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float TargetVelocityScore = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float TargetRotationScore = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Locomotion")
	float SpecialInfoScore = 0.f;

	float GetTotal() const { return CurrentVelocityScore + TargetVelocityScore + TargetRotationScore + SpecialInfoScore; }
};
