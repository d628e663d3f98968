#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "EnemyPathFollowingTypes.generated.h"

class INavLinkCustomInterface;

// The speed state machine of an enemy's path following.
UENUM(BlueprintType)
enum class EEnemyMovementState : uint8
{
	Stopped = 0,
	Accelerating = 1,
	Decelerating = 2,
};

// What a navigation area asks of whoever crosses it: the upper 16 bits of a path point's flags.
UENUM(BlueprintType, meta = (Bitflags))
enum class ECorvainNavAreaFlags : uint8
{
	Untraversable = 0,
	Traversable = 1,
	RequireJump = 2,
	RequireClimb = 4,
	RequireFlight = 8,
	RequireDrop = 16,
};
ENUM_CLASS_FLAGS(ECorvainNavAreaFlags)

// One end of a path segment as the movement behaviours read it.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainPathNode
{
	GENERATED_BODY()

	// Path point flags: bit 2 marks a point where a navigation link starts; the area's own flags
	// sit in the upper 16 bits.
	static constexpr uint32 NavLinkFlag = 1u << 2;
	static constexpr uint32 AreaFlagsShift = 16;

	bool bIsValid = false;
	UPROPERTY(BlueprintReadOnly, Category = "Navigation")
	FVector Location = FVector::ZeroVector;
	uint64 NodeRef = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Navigation")
	int32 AreaFlags = 0;
	// The object behind the custom link that starts here; it may go away while the path is walked.
	TWeakObjectPtr<UObject> CustomLink;
	UPROPERTY(BlueprintReadOnly, Category = "Navigation")
	bool bIsNavLink = false;

	// The custom link that starts here, while its object lives; null for none.
	INavLinkCustomInterface* GetCustomLink() const;
	bool HasAreaFlag(ECorvainNavAreaFlags Flag) const { return (AreaFlags & static_cast<int32>(Flag)) != 0; }
};

// A time-shaped change of an enemy's speed: ramps from 1 to Multiplier over EntryTime, holds it for
// Duration and ramps back to 1 over ExitTime.
USTRUCT(BlueprintType)
struct QUILLARK_API FMovementParameterModifier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float Multiplier = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float EntryTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float Duration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float ExitTime = 0.f;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FMovementParameterModifierInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Movement")
	FMovementParameterModifier Modifier;
	// Seconds since the modifier was added.
	UPROPERTY(BlueprintReadOnly, Category = "Movement")
	float Time = 0.f;

	// The modifier's value at Time; false once it has run out (it is dropped then).
	bool Evaluate(float& OutValue) const;
};
