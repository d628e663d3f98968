#pragma once

#include "CoreMinimal.h"
#include "CommandScriptRunner.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "UObject/WeakObjectPtr.h"

/*
 * The state of one running weapon command script: where it is in its script, the transforms it
 * aims from, the bullets it tracks and the bullet it is working on. Only the starting state is
 * here; the script language that drives it comes with the weapons.
 */
struct QUILLARK_API FWeaponCommandScriptRunner : public FCommandScriptRunner
{
protected:
	FWeaponCommandScriptRunner() = default;

	int32 CommandIndex = INDEX_NONE;
	TMap<FName, int32> Labels;
	TArray<int32> LoopStack;
	TWeakObjectPtr<UObject> Owner;
	FTransform OwnerTransform = FTransform::Identity;
	FTransform AimTransform = FTransform::Identity;
	FVector LocationOffset = FVector::ZeroVector;
	FVector DirectionOffset = FVector::ZeroVector;
	TArray<FBulletInstance::FBulletID> TrackedBullets;
	FQuat Rotation = FQuat::Identity;
	FVector2D Spread = FVector2D::ZeroVector;
	bool bWaiting = false;
	bool bFinished = false;
	bool bFollowOwner = true;
	bool bLooping = false;
	FBulletInstance::FBulletID CurrentBullet;
	float WaitTime = 0.f;
	float Elapsed = 0.f;
	float RepeatDelay = 0.f;
	int32 RepeatCount = 0;
	int32 BulletCount = 0;
	int32 FiringEventId = 0;
	FTransform SpawnTransform = FTransform::Identity;
	FBulletSpawnData SpawnData;
};
