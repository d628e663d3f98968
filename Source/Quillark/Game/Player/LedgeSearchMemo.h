#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"

// The ledge-top search's own settings, as the search takes them.
struct FLedgeSearchSettings
{
	float SearchAngle = 0.f;
	int32 Iterations = 0;
	float TraceDistance = 0.f;
	float MinHeightFraction = 0.f;
	float MaxHeightFraction = 0.f;
	float TopAngleReject = 0.f;
	float MaxWallFaceAngle = 0.f;
	float MinSize = 0.f;
	float MinWallNormalHeadingDelta = 0.f;

	bool operator==(const FLedgeSearchSettings& Other) const = default;
};

// What a ledge-top search was asked: the same question in an unchanged world has the same answer.
struct FLedgeSearchInputs
{
	FVector Root = FVector::ZeroVector;
	FVector Direction = FVector::ZeroVector;
	float Radius = 0.f;
	float HalfHeight = 0.f;
	FLedgeSearchSettings Settings;
	TEnumAsByte<ECollisionChannel> Channel = ECC_Pawn;
	FCollisionResponseContainer Responses;

	bool operator==(const FLedgeSearchInputs& Other) const;
};

/*
 * The last ledge-top search that found nothing, kept while the character asks the same and no
 * body near it changed: a character pushing at a wall too high to vault asks every frame, and
 * the rays would only find the same wall again. The box covers everything the search traces
 * (its walls, tops, the step in and the capsule's room on top).
 */
struct FLedgeSearchMemo
{
	// True when the search is known to find nothing for these inputs.
	bool KnowsItFails(const UWorld& World, const FLedgeSearchInputs& Inputs) const;
	void RememberFailure(const UWorld& World, const FLedgeSearchInputs& Inputs, const AActor* Searcher);
	void Forget() { bValid = false; }

private:
	FLedgeSearchInputs Failed;
	FCollisionWorldStamp Stamp;
	bool bValid = false;
};
