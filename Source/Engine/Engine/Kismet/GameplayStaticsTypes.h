#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameplayStaticsTypes.generated.h"

class AActor;

// One point of a predicted projectile path.
USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathPointData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	FVector Location = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	FVector Velocity = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	float Time = 0.f;
};

// What a path prediction simulates: a point (or a sphere of ProjectileRadius) thrown from
// StartLocation with LaunchVelocity under gravity, in steps of 1 / SimFrequency seconds, for
// MaxSimTime seconds at most, traced against the world on TraceChannel when bTraceWithCollision.
USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathParams
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	FVector StartLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	FVector LaunchVelocity = FVector::ZeroVector;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	bool bTraceWithCollision = false;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	float ProjectileRadius = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	float MaxSimTime = 2.f;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	bool bTraceWithChannel = true;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_WorldStatic;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	float SimFrequency = 20.f;
	// 0: the world's gravity.
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	float OverrideGravityZ = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Prediction")
	TArray<AActor*> ActorsToIgnore;
};

USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Prediction")
	TArray<FPredictProjectilePathPointData> PathData;
	// Where the simulation ended: the last step's end, or the blocking hit's location.
	UPROPERTY(BlueprintReadOnly, Category = "Prediction")
	FPredictProjectilePathPointData LastTraceDestination;
	UPROPERTY(BlueprintReadOnly, Category = "Prediction")
	FHitResult HitResult;
};

// How much of a suggested arc is traced for a block.
UENUM(BlueprintType)
enum class ESuggestProjVelocityTraceOption : uint8
{
	DoNotTrace,
	TraceFullPath,
	OnlyTraceWhileAscending,
};
