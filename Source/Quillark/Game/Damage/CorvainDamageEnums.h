#pragma once

#include "CoreMinimal.h"
#include "CorvainDamageEnums.generated.h"

// Kinds of target as a bit mask: a descriptor names the kinds it may hurt, a health component
// the kinds it belongs to; damage applies only when the two share a bit.
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EDamageTarget : uint8
{
	None = 0,
	Player = 1,
	Enemy = 2,
	Environment = 4,
	Bullet = 8,
	Wall = 16,
};

// What kind of dealer produced a hit.
UENUM(BlueprintType)
enum class EDamageSourceType : uint8
{
	Unknown = 0,
	Melee = 1,
	OtherPhysical = 2,
	Bullet = 3,
	Beam = 4,
	DamageShape = 5,
	Explosion = 6,
	Other = 7,
};

// The strength of the hit reaction a hit asks for.
UENUM(BlueprintType)
enum class EDamageImpactType : uint8
{
	Light = 0,
	Medium = 1,
	Heavy = 2,
	None = 3,
	TakeDown = 4,
};

// What a damage sweep found along a bullet's path.
UENUM(BlueprintType)
enum class EDamageCollisionResult : uint8
{
	// Nothing stopped the sweep and nothing took damage.
	None = 0,
	// A hit stopped it; nothing took damage.
	Stopped = 1,
	// A hit stopped it and at least one hit dealt damage.
	DamagedAndStopped = 2,
	// At least one hit dealt damage and nothing stopped it.
	Damaged = 3,
};
