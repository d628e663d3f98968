#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "SoftCollisionTypes.generated.h"

class USoftCollisionComponent;

// How a character answers soft pushes: by what kind of body it is.
UENUM(BlueprintType)
enum class ECharacterCollisionCategory : uint8
{
	None = 0,
	EnemyLight = 1,
	EnemyMedium = 2,
	EnemyHeavy = 3,
	EnemyImmovable = 4,
	EnemyAttackingSoft = 5,
	BossHighPushback = 6,
	Enemy_Placeholder3 = 7,
	Enemy_Placeholder4 = 8,
	Enemy_Placeholder5 = 9,
	Player = 10,
	Shield = 11,
};

// A character's soft-collision state, for content to branch on; these components do not read it.
UENUM(BlueprintType)
enum class ESoftCollisionState : uint8
{
	Normal = 0,
	Invuln = 1,
	Dashing = 2,
};

// One overlap of two soft-collision shapes, seen from the component that handles it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSoftCollisionInstance
{
	GENERATED_BODY()

	// The other character's soft-collision component.
	UPROPERTY(BlueprintReadOnly, Category = "SoftCollision")
	USoftCollisionComponent* OverlappingComponent = nullptr;

	// Unit vector from the other character towards this one.
	UPROPERTY(BlueprintReadOnly, Category = "SoftCollision")
	FVector DepenetrationDir = FVector::ZeroVector;

	// How deep the shapes overlap; negative: the push is not limited by it.
	UPROPERTY(BlueprintReadOnly, Category = "SoftCollision")
	float DepenetrationDist = -1.f;
};

// The player's answer to a push by one kind of character.
USTRUCT(BlueprintType)
struct QUILLARK_API FSoftCollisionResponseData
{
	GENERATED_BODY()

	// Push speed, cm/s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float DepenetrationForceMagnitude = 100.f;

	// Overlap tolerated without a push, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float AllowedOverlap = 0.f;

	// Share of the push the player takes; the rest goes to the other character.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float PercentageAppliedToPlayer = 1.f;

	// Strength of the push that carries a player walking into the other past it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float MovementAssistPercentage = 0.f;
};

// The player's soft-collision settings, a data-table row of content.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerSoftCollisionSettings : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	float ReceivedForceMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	TMap<ECharacterCollisionCategory, FSoftCollisionResponseData> ResponseCategories;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	FSoftCollisionResponseData DefaultResponse;
};
