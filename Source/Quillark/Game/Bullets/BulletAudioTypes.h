#pragma once

#include "CoreMinimal.h"

class AAudioManager;

// The bullet audio culling's settings of one tick: the audio manager's, or the console's.
struct FBulletAudioSettings
{
	bool bCulling = true;
	bool bPerEvent = true;
	bool bLimitLeaders = true;
	bool bLeadersCross = false;
	bool bQuadCulling = true;
	bool bRTPCCulling = true;
	bool bLimitHighVelocity = true;
	bool bUpdateAll = false;
	float CullingDistance = 300.f;
	float CullingDistanceHighVelocity = 2000.f;
	float CullingDistanceMargin = 100.f;
	float PriorityMargin = 0.f;
	float FadeTime = 2000.f;
	float FadeTimeHighVelocity = 1000.f;
	float HighVelocityThreshold = 2000.f;
	float DeadZoneRadius = 0.f;
	int32 MaxLeaders = 4;
	FString VelocityRTPC;

	// The audio manager's values where it has one, else the console variables.
	static FBulletAudioSettings Resolve(const AAudioManager* AudioManager);
};

// Where the bullets are heard from and lit for, worked out once per tick.
struct FBulletAudioListener
{
	bool bHasPlayer = false;
	FTransform Listener = FTransform::Identity;
	FVector PlayerPoint = FVector::ZeroVector;
	FVector PlayerVelocity = FVector::ZeroVector;
	// The view's forward axis on the horizontal plane.
	FVector ListeningDirection = FVector::ZeroVector;
	FVector SphereCenter = FVector::ZeroVector;
	float SphereRadius = 0.f;
	FVector InnerStart = FVector::ZeroVector;
	FVector InnerEnd = FVector::ZeroVector;
	float InnerRadius = 0.f;
	FVector LightStart = FVector::ZeroVector;
	FVector LightEnd = FVector::ZeroVector;
	float LightRadius = 0.f;
};

// A pooled travel-sound component waiting before it may be lent again.
struct FPendingFreedTravelSound
{
	class UAkComponent* Component = nullptr;
	double ReleaseTime = 0.0;
};
