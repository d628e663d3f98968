#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "EnemyPerceptionTypes.generated.h"

class AActor;

// How an enemy orders its candidate targets once the shared tests leave two of them undecided.
UENUM(BlueprintType)
enum class ETargetScheme : uint8
{
	Closest = 0,
	Furthest = 1,
	Right = 2,
	Left = 3,
	Upper = 4,
	Lower = 5,
	First = 6,
	Last = 7,
	Player1 = 8,
	Player2 = 9,
	Advanced = 10,
	Different = 11,
	Random = 12,
};

// What an enemy knows of one candidate target.
USTRUCT(BlueprintType)
struct QUILLARK_API FTargetInfo
{
	GENERATED_BODY()

	FTargetInfo() = default;
	explicit FTargetInfo(AActor* InTarget)
		: Target(InTarget)
	{
	}

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	TWeakObjectPtr<AActor> Target;
	// A player character enemies may not perceive now.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	bool Invisible = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	bool DirectlyVisible = false;
	// LastKnownPos in the enemy's frame, without scale.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	FVector RelativePos = FVector::ZeroVector;
	// Where the candidate was when last directly visible.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	FVector LastKnownPos = FVector::ZeroVector;
	// -1 until the candidate was seen.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	float DistSq = -1.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	bool InsideActivationRange = false;
	// False only for a dead player character (and for a see-all entry, which stays nevertheless).
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	bool bAlive = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	bool PathCheckPassed = false;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	int32 RoomIndex = -1;
	// Start of the current uninterrupted sighting; -1 while not seen.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	float TimeFirstSeen = -1.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Target")
	float TimeLastSeen = -1.f;
};
