#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyRotationTypes.generated.h"

class AActor;

// How one rotation source turns and whether it may turn the character's root.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyRotationSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	EEnemyRotationSource SourceID = EEnemyRotationSource::ERS_Movement;
	// Degrees a second the source's own rotation follows its target; below 0 it jumps there.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float RotationSpeed = 900000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bApplyToCharacterRoot = true;
	// A winner that did not drive the root last update starts only beyond this yaw error (degrees).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float IgnoreRequestsSmallerThan = -1.f;
	// The root turns only while the yaw error exceeds this (degrees).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float MidRequestRotationThreshold = 1.f;
	// Seconds of a target actor's velocity to lead by; used from 0.0001 up.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float RotationTargetPredictionFactor = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	int32 Priority = 0;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyRotationPivotingSettings
{
	GENERATED_BODY()

	// Keep a planted leg where it is while the body turns.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bEnablePivoting = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bRequireOneGroundedLimbToPivot = true;
};

// What one source wants: with a target actor, Rotation is an offset to the look-at rotation.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyRotationRequest
{
	GENERATED_BODY()

	FEnemyRotationRequest() = default;
	FEnemyRotationRequest(EEnemyRotationSource InSource, const FRotator& InRotation, float InDuration)
		: SourceID(InSource), Rotation(InRotation), Duration(InDuration)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	EEnemyRotationSource SourceID = EEnemyRotationSource::ERS_Movement;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	FRotator Rotation = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	AActor* TargetActor = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool TargetVectorValid = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	FVector TargetVector = FVector::ZeroVector;
	// Seconds; below 0 the request lasts until replaced, 0 serves exactly one update.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float Duration = -1.f;
};
