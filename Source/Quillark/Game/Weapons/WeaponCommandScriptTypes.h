/*
 * Defines the numbers weapon scripts use for spaces, arithmetic, targeting and opcodes, and the
 * conversion that reads an integer back from a float. Scripts carry these as plain values, so
 * renumbering an entry changes the meaning of existing scripts.
 */
#pragma once

#include "CoreMinimal.h"
#include "WeaponCommandScriptTypes.generated.h"

// The frame a weapon script places things in. Values are part of the token format.
UENUM(BlueprintType)
enum class EWeaponScriptSpaceDesc : uint8
{
	Parent = 0,
	ParentCurPos_ParentOrgRot = 1,
	ParentCurPos_OrgAimRot = 2,
	ParentCurPos_WeaponRot = 3,
	ParentCurPos_AbsoluteRot = 4,
	ParentCurPos_HitNormal = 5,
	ParentCurPos_BounceDir = 6,
	// Has to stay the highest value: the space conversions leave rotations and directions in any
	// larger value unchanged, just as they do for this one.
	Absolute = 7,
};

UENUM(BlueprintType)
enum class EWeaponScriptArithmetic : uint8
{
	Replace = 0,
	Add = 1,
	Sub = 2,
	Mul = 3,
	Div = 4,
};

// Replace is 2 here but 0 in EWeaponScriptArithmetic, so values of the two enums can't be
// exchanged.
UENUM(BlueprintType)
enum class EWeaponScriptArithmeticMode : uint8
{
	ApplyLocal = 0,
	ApplyGlobal = 1,
	Replace = 2,
};

UENUM(BlueprintType)
enum class EWeaponScriptUpdatePos : uint8
{
	All = 0,
	Horizontal = 1,
	Vertical = 2,
};

UENUM(BlueprintType)
enum class EWeaponScriptBulletTarget : uint8
{
	Homing = 0,
	ClosestPlayer = 1,
	RndPlayer = 2,
};

UENUM(BlueprintType)
enum class EWeaponScriptTargetingMehtod : uint8
{
	Distance = 0,
	Angle = 1,
	Random = 2,
	AimAngle = 3,
};

// Opcodes of the weapon script language; 0 to 5 are the command-script base's.
namespace WeaponScriptOpcode
{
	// Numbers are written out because the sequence has gaps, such as 41, 62 and 66; implicit
	// numbering would shift all that follows.
	enum Type : int32
	{
		ForLoop = 6,
		EndLoop = 7,
		RndDelaySeconds = 8,
		RandomIf = 9,
		Else = 10,
		EndIf = 11,
		RndConeDir = 12,
		RndEllipseDir = 13,
		SetTransformRotation = 14,
		SetRndTransformRotation = 15,
		SetTransformPosition = 16,
		SetRndTransformPosition = 17,
		SetTransformToIdentity = 18,
		SetTransform = 19,
		RotateTransform = 20,
		PushTransform = 21,
		PopTransform = 22,
		UpdatePosAndAim = 23,
		MirrorRotation = 24,
		SpawnBullet = 25,
		SpawnRandomBullet = 26,
		SpawnEffectContainer = 27,
		SpawnActorFromBullet = 28,
		SpawnDecalAtLocation = 29,
		NotifySteamOfBullets = 30,
		SendNotification = 31,
		SendDamageActorNotification = 32,
		SendDamageActorWithBulletSpawnDataNotification = 33,
		StartBulletEvent = 34,
		StartBulletTargetDistanceEvent = 35,
		StartBulletDamageActorEvent = 36,
		StartBulletKillActorEvent = 37,
		StartBulletDeathEvent = 38,
		StartBulletBounceEvent = 39,
		BulletChangeGravity = 40,
		BulletChangeVelocity = 42,
		BulletChangeAcceleration = 44,
		BulletChangeDirection = 46,
		BulletChangeAccelerationDirection = 48,
		BulletChangeSpeed = 50,
		BulletRotateVelocity = 52,
		BulletChangeSize = 54,
		BulletChangeDamageMultiplier = 56,
		BulletChangeTracking = 58,
		BulletChangeTrackingSpeed = 60,
		BulletChangeTrackingSpeedV2 = 61,
		BulletChangeTrackingTarget = 63,
		BulletRetarget = 64,
		BulletRotateAcceleration = 65,
		BulletChangeLife = 67,
		BulletChangeMaxDistance = 68,
		BulletAttachToGun = 69,
		BulletChangeAttachStrength = 70,
		BulletAimAt = 71,
		BulletSetGhost = 72,
		BulletSetMain = 73,
		BulletAttachToMainBullet = 74,
		Skip = 75,
	};
}

// An integer lane read back by truncation toward zero, saturated to int32 (NaN reads as 0), so
// that no content value can make the conversion undefined.
inline int32 WeaponScriptLaneInt(float Value)
{
	// Only NaN differs from itself. It has to go first, since it would fail both range checks and
	// reach the cast.
	if (!(Value == Value))
	{
		return 0;
	}
	// This is the largest float below 2^31; the next one up no longer fits an int32.
	if (Value >= 2147483520.f)
	{
		return 2147483647;
	}
	if (Value <= -2147483520.f)
	{
		// Written as a subtraction because 2147483648 is not an int literal.
		return -2147483647 - 1;
	}
	// In range here, so the cast is defined: 2.9 gives 2 and -2.9 gives -2.
	return static_cast<int32>(Value);
}
