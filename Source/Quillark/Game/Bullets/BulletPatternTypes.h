#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletTypes.h"
#include "Templates/SubclassOf.h"
#include "BulletPatternTypes.generated.h"

class UAkAudioEvent;
class UBulletPatternType;
class UBulletSpawnerType;
class UBulletType;

UENUM(BlueprintType)
enum class EBulletPatternEventType : uint8
{
	SpawnBulletPattern = 0,
	ChangeGravity = 1,
	ChangeVelocity = 2,
	ChangeAcceleration = 3,
	ChangeDirection = 4,
	ChangeAccelerationDirection = 5,
	ChangeSpeed = 6,
	RotateVelocity = 7,
	RotateAcceleration = 8,
	Tracking = 9,
};

// What a pattern spawns from a bullet or a stream: another pattern, or one bullet.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletPatternSpawnEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	EBulletDirectionType SpawnDirectionType = EBulletDirectionType::Absolute;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	FVector SpawnDirection = FVector(1.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	TSubclassOf<UBulletPatternType> BulletPattern;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	TSubclassOf<UBulletType> BulletType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	TSubclassOf<UBulletSpawnerType> BulletSpawner;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	FName BulletPatternSpawnParticleFx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	UAkAudioEvent* BulletPatternSpawnSoundFx = nullptr;
};

// One timed event of a pattern, played on its bullets or on the stream itself.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletPatternEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	EBulletPatternEventType EventType = EBulletPatternEventType::SpawnBulletPattern;

	// Seconds from the start of the bullet's (or the stream's) event clock.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	float Time = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	float Duration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	EBulletDirectionType TargetDirectionType = EBulletDirectionType::Absolute;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	FVector TargetDirection = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	float TargetValue = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	FBulletPatternSpawnEvent BulletPatternSpawnEvent;
};

// A spawn when a bullet of the pattern ends for one of the kill reasons.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletPatternOnKillSpawnEvent
{
	GENERATED_BODY()

	// EBulletKillReason bits.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	uint8 KillReasonFlags = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	FBulletPatternSpawnEvent SpawnEvent;
};

// What a caller adds to a pattern it starts.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletPatternModifier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	int32 BulletCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	float BulletDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	int32 BulletSpawnerRepeatCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	float BulletSpawnerRepeatDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pattern")
	TArray<FBulletPatternOnKillSpawnEvent> OnKillEvents;
};
