/*
 * Searches for a figure of eight that a character's capsule can fly, and turns distances flown
 * into points on it. FindValidPath tries anchors around the owner; for each, TryAnchor lays out
 * the centres with SetPath and checks them with TestIfPathIsClear. A flyer then joins through
 * GetTargetLocationForLinkup and advances by repeated GetNextLocation calls. Progress is a
 * fraction of the whole route, loop A filling 0 to 0.5 and loop B 0.5 to 1, and bOnFirstLoop
 * carries the current loop from one call to the next.
 */
#include "Game/Components/FigureOfEightTrack.h"

#include "Components/CapsuleComponent.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"

namespace
{
constexpr float SameSpot = 0.0001f;

// The random start angle of an anchor's tries, in [0, pi]: the 15-bit draw over 65535.
float RandomStartAngle()
{
	return static_cast<float>(FMath::Rand()) * 2.f * PI / 65535.f;
}

float WrapDegrees(float Degrees)
{
	// Fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
	const float Wrapped = FMath::Fmod(Degrees, 360.f);
	return Wrapped < 0.f ? Wrapped + 360.f : Wrapped;
}
}

void FFigureOfEightTrack::SetPath(const FVector& InAnchor, float AngleRadians)
{
	Anchor = InAnchor;
	// With Radius 1000 and angle 0 the centres lie 500 either side of the anchor along X, at its
	// height.
	const FVector Offset = FVector(FMath::Cos(AngleRadians), FMath::Sin(AngleRadians), 0.f) * GetLoopRadius();
	CentreA = Anchor + Offset;
	CentreB = Anchor - Offset;
}

FVector FFigureOfEightTrack::GetPositionAtAngleFromCentre(const FVector& Centre, float AngleDegrees) const
{
	return Centre + (Anchor - Centre).RotateAngleAxis(AngleDegrees, FVector::UpVector);
}

float FFigureOfEightTrack::GetAngleRelativeToCentre(const FVector& Location, const FVector& Centre) const
{
	// The yaw between two level directions; opposite ones give 180, not a half turn about a
	// level axis.
	const FVector From = Anchor - Centre;
	const FVector To = Location - Centre;
	const float Degrees = FMath::RadiansToDegrees(FMath::Atan2(To.Y, To.X) - FMath::Atan2(From.Y, From.X));
	return WrapDegrees(Degrees);
}

void FFigureOfEightTrack::GetNearestCentre(const FVector& Location, FVector& OutCentre, bool& bOutIsFirst) const
{
	bOutIsFirst = FVector::DistSquared2D(Location, CentreA) < FVector::DistSquared2D(Location, CentreB);
	OutCentre = bOutIsFirst ? CentreA : CentreB;
}

float FFigureOfEightTrack::GetPercentageAlongTrack(const FVector& Location, bool bUseNearestCentre) const
{
	bool bLoopA = bOnFirstLoop;
	FVector Centre = bLoopA ? CentreA : CentreB;
	if (bUseNearestCentre)
	{
		GetNearestCentre(Location, Centre, bLoopA);
	}
	const float Turn = GetAngleRelativeToCentre(Location, Centre) / 360.f;
	// Loop B is flown against the angle, so its share runs down as the angle grows: 90 degrees is
	// 0.125 on loop A, but 0.375 on loop B, or 0.875 once its half is added.
	const float Half = bLoopA ? Turn * 0.5f : (1.f - Turn) * 0.5f;
	return bOnFirstLoop ? Half : Half + 0.5f;
}

FVector FFigureOfEightTrack::GetLocationAtPercentageAlongTrack(float Percentage) const
{
	if (Percentage < 0.5f)
	{
		return GetPositionAtAngleFromCentre(CentreA, 2.f * Percentage * 360.f);
	}
	return GetPositionAtAngleFromCentre(CentreB, (1.f - 2.f * (Percentage - 0.5f)) * 360.f);
}

FVector FFigureOfEightTrack::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	// A track of no size has every point at its anchor: no step along it.
	const float Length = GetTrackLength();
	// At Radius 1000 the route is about 6283 long, so a move of 628 adds roughly 0.1.
	float Percentage = GetPercentageAlongTrack(CurrentLocation, false) + (Length > 0.f ? MoveDistance / Length : 0.f);
	if (Percentage > 1.f)
	{
		Percentage -= 1.f;
	}
	// Remembered for the next call, which measures the flyer's angle about this loop's centre.
	bOnFirstLoop = Percentage < 0.5f;
	return GetLocationAtPercentageAlongTrack(Percentage);
}

FVector FFigureOfEightTrack::GetTargetLocationForLinkup(const FVector& OwnerLocation)
{
	FVector Centre;
	// Also sets bOnFirstLoop, so that the following GetNextLocation carries on round the loop
	// joined here.
	GetNearestCentre(OwnerLocation, Centre, bOnFirstLoop);
	const float LoopRadius = GetLoopRadius();
	// Straight above or below the centre there is no outward direction to follow, so the +X side
	// is used.
	if (FMath::Abs(OwnerLocation.X - Centre.X) <= SameSpot && FMath::Abs(OwnerLocation.Y - Centre.Y) <= SameSpot)
	{
		return Centre + FVector(LoopRadius, 0.f, 0.f);
	}
	const FVector Away = FVector(OwnerLocation.X - Centre.X, OwnerLocation.Y - Centre.Y, 0.f).GetSafeNormal();
	return Centre + Away * LoopRadius;
}

bool FFigureOfEightTrack::TestIfPathIsClear(const ACharacter* Owner)
{
	const UWorld* World = Owner != nullptr ? Owner->GetWorld() : nullptr;
	const UCapsuleComponent* Capsule = Owner != nullptr ? Owner->GetCapsuleComponent() : nullptr;
	if (World == nullptr || Capsule == nullptr)
	{
		return false;
	}
	const FCollisionShape Shape = Capsule->GetCollisionShape();
	const FCollisionQueryParams Params(TEXT("FigureOfEightTrack"), false, Owner);
	const float LoopRadius = GetLoopRadius();
	const auto PointOn = [LoopRadius](const FVector& Centre, float Angle) {
		return Centre + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * LoopRadius;
	};
	const auto Sweep = [&](const FVector& From, const FVector& To) {
		++SweepsMade;
		FHitResult Hit;
		return World->SweepSingleByChannel(Hit, From, To, FQuat::Identity, ECC_WorldStatic, Shape, Params);
	};
	// 32 steps of this size make one full circle, swept as straight chords.
	const float Step = PI / 16.f;
	for (int32 Index = 0; Index < StepsPerLoop; ++Index)
	{
		const float From = Index * Step;
		const float To = From + Step;
		if (Sweep(PointOn(CentreA, From), PointOn(CentreA, To)) || Sweep(PointOn(CentreB, From), PointOn(CentreB, To)))
		{
			return false;
		}
	}
	return true;
}

bool FFigureOfEightTrack::TryAnchor(const ACharacter* Owner, const FVector& InAnchor)
{
	float Angle = RandomStartAngle();
	for (int32 Try = 0; Try < AnglesPerAnchor; ++Try)
	{
		SetPath(InAnchor, Angle);
		if (TestIfPathIsClear(Owner))
		{
			return true;
		}
		// Eight of these steps cover half a turn; the other half would give the same figures with
		// the two loops swapped.
		Angle += PI / 8.f;
	}
	return false;
}

bool FFigureOfEightTrack::HasFailedRecently(const UObject* WorldContext, float TimeToRetestAfterFailure) const
{
	return LastFailureTime != -1.f && UCorvainHelperLibrary::SecondsSince(LastFailureTime, WorldContext) < TimeToRetestAfterFailure;
}

bool FFigureOfEightTrack::FindValidPath(const ACharacter* Owner, bool bIgnorePreviousFailure, float TimeToRetestAfterFailure, float FirstTryOffset)
{
	// A refusal here also returns false while an earlier route may still be valid; bHasValidPath
	// tells the two apart.
	if (!bIgnorePreviousFailure && HasFailedRecently(Owner, TimeToRetestAfterFailure))
	{
		return false;
	}
	const FVector SavedAnchor = Anchor;
	const FVector SavedA = CentreA;
	const FVector SavedB = CentreB;
	FVector Start = Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector;
	// The random shift is spent on the first search that gets past the retry delay; later ones
	// start exactly at the owner.
	if (bFirstTry)
	{
		bFirstTry = false;
		Start += FMath::VRand() * FirstTryOffset;
	}
	const float H = Radius * 0.5f;
	// Tried in order: the start, four corners half a radius away on each axis, then the same five
	// lifted by HighAnchorLift. A full failure tests 80 figures, at up to 64 sweeps each.
	const FVector Offsets[] = {
		FVector::ZeroVector,
		FVector(-H, -H, 0.f),
		FVector(H, -H, 0.f),
		FVector(H, H, 0.f),
		FVector(-H, H, 0.f),
		FVector(0.f, 0.f, HighAnchorLift),
		FVector(-H, -H, HighAnchorLift),
		FVector(H, -H, HighAnchorLift),
		FVector(H, H, HighAnchorLift),
		FVector(-H, H, HighAnchorLift),
	};
	for (const FVector& Offset : Offsets)
	{
		if (TryAnchor(Owner, Start + Offset))
		{
			bHasValidPath = true;
			return true;
		}
	}
	// Each attempt overwrote the anchor and centres, so the former route has to be put back;
	// bHasValidPath was left alone.
	Anchor = SavedAnchor;
	CentreA = SavedA;
	CentreB = SavedB;
	const UWorld* World = Owner != nullptr ? Owner->GetWorld() : nullptr;
	LastFailureTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	return false;
}
