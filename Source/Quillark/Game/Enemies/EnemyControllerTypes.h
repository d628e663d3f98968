#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyControllerTypes.generated.h"

class AActor;
class AEnemyBase;

// What the controller knows of its tracked target, refreshed every full update.
USTRUCT(BlueprintType)
struct QUILLARK_API FCachedEnemyTargetValues
{
	GENERATED_BODY()

	// Unit vector from the enemy to the target; zero when they coincide.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FVector DirToTargetActor = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float DistToTargetActor = 0.f;
	// How squarely the player's camera looks at the enemy (1 when the target is not a player).
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float DotToTargetActorView = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FVector DirectionToTargetActorViewForward = FVector(1.f, 0.f, 0.f);
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bIsTargetDodging = false;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bIsTargetDirectlyVisible = false;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float TimeThatTargetWasLastDirectlyVisible = -999.f;
	// Set only in the frame a dash starts.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	EEnemyTargetDodgeEventType DodgeEventType = EEnemyTargetDodgeEventType::None;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	AActor* TargetActor = nullptr;
};

UENUM(BlueprintType)
enum class EEnemyMessageType : uint8
{
	None = 0,
	EnemyDeath = 1,
	EnemyTookDamage = 2,
	EnemySpottedPlayer = 3,
};

// What one enemy tells others: the first relevant actor is the character the news is about.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyMessage
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Enemy")
	AEnemyBase* Sender = nullptr;
	UPROPERTY(BlueprintReadWrite, Category = "Enemy")
	TArray<AEnemyBase*> Receivers;
	UPROPERTY(BlueprintReadWrite, Category = "Enemy")
	TArray<AActor*> RelevantActors;
	UPROPERTY(BlueprintReadWrite, Category = "Enemy")
	EEnemyMessageType MsgType = EEnemyMessageType::None;
};
