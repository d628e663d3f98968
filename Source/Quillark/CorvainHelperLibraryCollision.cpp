// The helper library's collision helpers: points moved off edges and the furthest spot over ground.
#include "CorvainHelperLibrary.h"

#include "Engine/CollisionProfile.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"

// An unknown profile or a channel outside the enum answers ECR_Block, the same value as a real
// blocking response, so callers cannot tell the two apart. The range is checked before the cast to
// ECollisionChannel.
uint8 UCorvainHelperLibrary::GetCollisionResponseToChannelFromProfile(FName ProfileName, uint8 CollisionChannel)
{
	const FCollisionResponseTemplate* Profile = UCollisionProfile::Get()->FindProfile(ProfileName);
	if (!Profile || CollisionChannel >= ECC_MAX)
	{
		return ECR_Block;
	}
	return static_cast<uint8>(Profile->ResponseToChannels.GetResponse(static_cast<ECollisionChannel>(CollisionChannel)));
}

namespace
{
	// A clear line from Origin to Point on the ground channel, and ground within 1000 below Point.
	bool IsPointClearAndOverLand(const UWorld& World, const FVector& Point, const FVector& Origin)
	{
		FHitResult Hit;
		if (World.LineTraceSingleByChannel(Hit, Origin, Point, ECC_GameTraceChannel8))
		{
			return false;
		}
		return World.LineTraceSingleByChannel(Hit, Point, Point - FVector(0.f, 0.f, 1000.f), ECC_GameTraceChannel8);
	}

	// Whether a probe around Point fails; then whether the opposite point passes, and where it is.
	bool IsPointNearEdge(const UWorld& World, const FVector& Point, float ProbeDistance, bool& bOutFound, FVector& OutEscape)
	{
		// The eight probes start along world X and turn by 45 degrees about the up axis, which
		// closes the circle at the height of Point. The first failing probe decides, and the
		// remaining directions are not tried.
		FVector Offset(ProbeDistance, 0.f, 0.f);
		for (int32 Probe = 0; Probe < 8; ++Probe, Offset = Offset.RotateAngleAxis(45.f, FVector::UpVector))
		{
			if (IsPointClearAndOverLand(World, Point + Offset, Point))
			{
				continue;
			}
			// The way out is the point exactly opposite the failed probe, held to the same test.
			// The two outputs are written only on this path, so the caller sets them beforehand.
			bOutFound = IsPointClearAndOverLand(World, Point - Offset, Point);
			if (bOutFound)
			{
				OutEscape = Point - Offset;
			}
			return true;
		}
		return false;
	}
}

// Each pass tests the current point and, near an edge, steps ProbeDistance away from it. The
// result is either a point that passed all eight probes or the untouched input. A moved point is
// accepted only by the following pass, so MaxPasses = 3 allows at most two moves.
FVector UCorvainHelperLibrary::MovePointAwayFromEdge(const UObject* WorldContextObj, const FVector& Point, float ProbeDistance, int32 MaxPasses)
{
	const UWorld* World = WorldContextObj != nullptr ? WorldContextObj->GetWorld() : nullptr;
	FVector Current = Point;
	for (int32 Pass = 0; World != nullptr && Pass < MaxPasses; ++Pass)
	{
		bool bFound = false;
		FVector Escape = Current;
		if (!IsPointNearEdge(*World, Current, ProbeDistance, bFound, Escape))
		{
			return Current;
		}
		if (!bFound)
		{
			// With no way out, the moves made so far are dropped as well, since a half-finished
			// escape is not known to be better than the start.
			return Point;
		}
		Current = Escape;
	}
	return Point;
}

// Walks from Point towards Player and returns the first sample with ground under or over it, which
// is the one furthest from the player.
FVector UCorvainHelperLibrary::FindFurthestPositionOverGroundBetweenPointAndPlayer(const UObject* WorldContextObj, FVector Point, FVector Player)
{
	constexpr ECollisionChannel GroundChannel = ECC_GameTraceChannel8;
	const float Distance = (Player - Point).Size();
	// Besides skipping short stretches, this keeps Distance above zero and Samples at one or more
	// for the divisions below.
	if (Distance < 50.f)
	{
		return Point;
	}
	// One sample per full 50 units, at most ten. A distance of 260 gives 5 samples 52 apart; 1200
	// gives 10 samples 120 apart.
	const int32 Samples = Distance >= 500.f ? 10 : FMath::FloorToInt(Distance / 50.f);
	const float Spacing = Distance / static_cast<float>(Samples);
	const FVector Direction = (Player - Point) / Distance;
	const UWorld* World = WorldContextObj != nullptr ? WorldContextObj->GetWorld() : nullptr;
	for (int32 Index = 0; Index < Samples && World != nullptr; ++Index)
	{
		// Index 0 is Point itself, and the last sample lies one spacing short of Player, whose own
		// position is not traced.
		const FVector Sample = Point + Direction * (static_cast<float>(Index) * Spacing);
		FHitResult Hit;
		if (World->LineTraceSingleByChannel(Hit, Sample + FVector(0.f, 0.f, 1000.f), Sample - FVector(0.f, 0.f, 1000.f), GroundChannel))
		{
			return Sample;
		}
	}
	// Reached when no sample met ground, and also when there is no world to trace in.
	return Player;
}

bool UCorvainHelperLibrary::LineTraceSingleByChannel(UWorld* World, FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam)
{
	return World != nullptr && World->LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, Params, ResponseParam);
}

// Finds the world through the context object and hands over to the overload above. A missing world
// reads as no hit, and OutHit is then left as the caller passed it.
bool UCorvainHelperLibrary::LineTraceSingleByChannel(const UObject* WorldContextObject, FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return IsValid(World) && LineTraceSingleByChannel(World, OutHit, Start, End, TraceChannel, Params, ResponseParam);
}
