#pragma once

#include "CoreMinimal.h"

class ACharacter;

/**
 * The figure-of-eight route of a flyer: two loops of radius Radius / 2 touching at the anchor,
 * flown anticlockwise round loop A and clockwise round loop B, and the search for a place where a
 * flyer's capsule can fly the whole route. The flight-path component and the figure-of-eight
 * behaviour both keep one; the owner fills Radius from its settings before each use.
 */
struct QUILLARK_API FFigureOfEightTrack
{
	static constexpr int32 AnglesPerAnchor = 8;
	static constexpr int32 StepsPerLoop = 32;
	static constexpr float HighAnchorLift = 1500.f;

	// The two loops touch at Anchor; AngleRadians turns the line through their centres.
	void SetPath(const FVector& InAnchor, float AngleRadians);
	float GetLoopRadius() const { return Radius * 0.5f; }
	float GetTrackLength() const { return 2.f * PI * Radius; }
	// Centre plus (Anchor - Centre) turned about the up axis.
	FVector GetPositionAtAngleFromCentre(const FVector& Centre, float AngleDegrees) const;
	// The yaw from (Anchor - Centre) to (Location - Centre), in [0, 360).
	float GetAngleRelativeToCentre(const FVector& Location, const FVector& Centre) const;
	// The horizontally nearer centre; a tie picks CentreB.
	void GetNearestCentre(const FVector& Location, FVector& OutCentre, bool& bOutIsFirst) const;
	float GetPercentageAlongTrack(const FVector& Location, bool bUseNearestCentre) const;
	FVector GetLocationAtPercentageAlongTrack(float Percentage) const;
	// MoveDistance further along from CurrentLocation's place on the current loop.
	FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance);
	// Where a flyer at OwnerLocation joins the nearer loop.
	FVector GetTargetLocationForLinkup(const FVector& OwnerLocation);

	// Sweeps Owner's capsule round both loops; an owner that is not a character is blocked.
	bool TestIfPathIsClear(const ACharacter* Owner);
	bool TryAnchor(const ACharacter* Owner, const FVector& InAnchor);
	bool HasFailedRecently(const UObject* WorldContext, float TimeToRetestAfterFailure) const;
	// Eight angles at each of ten anchors around the owner; a failure keeps the last good track.
	bool FindValidPath(const ACharacter* Owner, bool bIgnorePreviousFailure, float TimeToRetestAfterFailure, float FirstTryOffset);

	float Radius = 1000.f;
	FVector Anchor = FVector::ZeroVector;
	FVector CentreA = FVector::ZeroVector;
	FVector CentreB = FVector::ZeroVector;
	// World seconds; -1: never failed.
	float LastFailureTime = -1.f;
	bool bHasValidPath = false;
	bool bOnFirstLoop = false;
	bool bFirstTry = true;
	// Every capsule sweep made so far, for measuring the search.
	int32 SweepsMade = 0;
};
