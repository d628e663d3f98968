#pragma once

#include "CoreMinimal.h"
#include "EnemyTicketTypes.generated.h"

// The attack types an enemy asks tickets for; None needs no ticket.
UENUM(BlueprintType)
enum class EAttackTicketType : uint8
{
	None = 0,
	Melee = 1,
	Ranged = 2,
	GroupRanged = 3,
	FlyingRanged = 4,
	GroundPopcornRanged = 5,
	Ranged_Citadel = 6,
	FlyingRanged_Citadel = 7,
	WaterSoul = 8,
	ForestFlyerBeam = 9,
	MeleeSmall = 10,
	RangedSmall = 11,
	SandFlyerBeam = 12,
	SwampFlyingRanged = 13,
	FlyingRanged_Ice = 14,
	SwampPodMissileBarrage = 15,
	SandFlyerDash = 16,
	FlyingRanged_Desert = 17,
	Melee_Priority = 18,
	Ranged_Ice = 19,
	Shockwaver = 20,
	Melee_LowCooldown = 21,
};

UENUM(BlueprintType)
enum class EVanguardTicketType : uint8
{
	None = 0,
	FlyingDrone = 1,
	Tripod = 2,
	Placeholder3 = 3,
	Placeholder4 = 4,
	Placeholder5 = 5,
	Placeholder6 = 6,
	Placeholder7 = 7,
	Placeholder8 = 8,
	Placeholder9 = 9,
};

// The designer group an enemy's aggression tickets count in.
UENUM(BlueprintType)
enum class EAggressionGroup : uint8
{
	EAG_None = 0,
	EAG_Flyer = 1,
	EAG_FlyerSmall = 2,
	EAG_Teleporter = 3,
	EAG_Chaser = 4,
	EAG_ChaserSmall = 5,
	EAG_Shockwaver = 6,
	EAG_Brute = 7,
	EAG_Turret = 8,
	EAG_SporeWizard = 9,
	EAG_Sentinel = 10,
	EAG_ShieldThrower = 11,
	EAG_FloatingTriangle = 12,
	EAG_CitFlyerLarge = 13,
	EAG_CitFlyerSmall = 14,
	EAG_CitPopcornLarge = 15,
	EAG_CitPopcornSmall = 16,
	EAG_WaterSoul = 17,
	EAG_SandFlyerSmall = 18,
	EAG_SwampPod = 19,
	EAG_Severed = 20,
};

UENUM(BlueprintType)
enum class EEnemyTicketState : uint8
{
	Active = 0,
	Cooldown = 1,
};

UENUM(BlueprintType)
enum class EEnemyTicketQueryResult : uint8
{
	None = 0,
	// Inside the window of candidates that may take a ticket now.
	Pending = 1,
	// Holds an active ticket, or the category has no limit for the target.
	Active = 2,
};
