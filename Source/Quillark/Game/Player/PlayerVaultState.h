#pragma once

#include "CoreMinimal.h"
#include "CorvainGeometryUtil.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Player/LedgeSearchMemo.h"

// The ledge vault, the motion warp that carries the mesh through it, and the floor probes that
// run between frames.
struct FPlayerVaultState
{
	bool bIsVaulting = false;
	FVector VaultStartLocation = FVector::ZeroVector;
	FVector VaultTargetLocation = FVector::ZeroVector;
	float VaultRotationYaw = 0.f;
	float VaultAnimationHeight = 0.f;
	float VaultRealizedVelZ = 0.f;
	bool bGroundVault = false;
	float VaultElapsed = 0.f;
	float VaultDuration = 0.f;
	// The last ledge search that found nothing, while it still holds.
	FLedgeSearchMemo LedgeSearch;

	FVector WarpStartLocation = FVector::ZeroVector;
	FVector WarpTargetLocation = FVector::ZeroVector;
	FRotator WarpRotationOffset = FRotator::ZeroRotator;
	FRotator WarpRotation = FRotator::ZeroRotator;
	FRotator WarpSegmentStartRotation = FRotator::ZeroRotator;
	FRotator WarpSegmentEndRotation = FRotator::ZeroRotator;
	float WarpTime = 0.f;
	float WarpEndTime = 0.f;
	int32 WarpPointIndex = -1;
	int32 WarpPreviousPointIndex = -1;
	FCorvainGameplayEffectHandle WarpPointEffects;

	// The three slope traces (floor, near and far point), read the frame after they were asked.
	FTraceHandle SlopeTraces[3];
	bool bSlopeTracesPending = false;
	FTraceDatum SlopeResult;
	FCollisionQueryParams SlopeQueryParams;
	FLedgeDropsAsyncData LedgeDrops;
	bool bProbesPrepared = false;
	// Where the slopes under the character are heading, eased into the status snapshot.
	float SlopeForward = 0.f;
	float SlopeRight = 0.f;
};
