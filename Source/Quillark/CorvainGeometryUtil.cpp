#include "CorvainGeometryUtil.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Player/LedgeDropData.h"
#include "GameFramework/Character.h"

namespace
{
	// The traces of one ledge search: the character's own channel and answers, so that a ledge is
	// what would block the character.
	struct FLedgeSearch
	{
		const UWorld& World;
		FCollisionQueryParams Params;
		ECollisionChannel Channel;
		FCollisionResponseParams Responses;

		bool Trace(FHitResult& Hit, const FVector& Start, const FVector& End) const
		{
			return World.LineTraceSingleByChannel(Hit, Start, End, Channel, Params, Responses) && !Hit.bStartPenetrating;
		}
	};

	float DegreesBetween(const FVector& A, const FVector& B)
	{
		return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(A, B), -1.f, 1.f)));
	}
}

bool UCorvainGeometryUtil::FindLedgeTop(ACharacter* Character, FVector Direction, float SearchAngle, int32 Iterations, float TraceDistance,
	float MinHeightFraction, float MaxHeightFraction, bool bCheckRoom, bool bTraceComplex, float TopAngleReject, float MaxWallFaceAngle, float MinSize,
	float MinWallNormalHeadingDelta, FVector& OutLedgeTop, FVector& OutLedgePoint, FVector& OutWallNormal)
{
	const UWorld* World = IsValid(Character) ? Character->GetWorld() : nullptr;
	const UCapsuleComponent* Capsule = World != nullptr ? Character->GetCapsuleComponent() : nullptr;
	const FVector Heading = FVector(Direction.X, Direction.Y, 0.f).GetSafeNormal();
	if (Capsule == nullptr || Heading.IsZero())
	{
		return false;
	}
	const FLedgeSearch Search{*World, FCollisionQueryParams(TEXT("FindLedgeTop"), bTraceComplex, Character), Capsule->GetCollisionObjectType(),
		FCollisionResponseParams(Capsule->GetCollisionResponseToChannels())};
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const FVector Root = Character->GetActorLocation();
	const float FeetZ = Root.Z - HalfHeight;
	const float LowestTop = FeetZ + MinHeightFraction * 2.f * HalfHeight;
	const float HighestTop = FeetZ + MaxHeightFraction * 2.f * HalfHeight;
	// The heading first, then pairs of rays further out to either side.
	const int32 Sides = FMath::Max(Iterations, 1) - 1;
	for (int32 Ray = 0; Ray <= 2 * Sides; ++Ray)
	{
		const float Angle = Ray == 0 ? 0.f : (Ray % 2 == 1 ? 1.f : -1.f) * (0.5f * SearchAngle) * float((Ray + 1) / 2) / float(Sides);
		const FVector Along = Heading.RotateAngleAxis(Angle, FVector::UpVector);
		// The wall: a level trace just above the lowest top that counts.
		const FVector WallStart(Root.X, Root.Y, LowestTop + 1.f);
		FHitResult Wall;
		if (!Search.Trace(Wall, WallStart, WallStart + Along * (Radius + TraceDistance)))
		{
			continue;
		}
		const FVector Normal = Wall.ImpactNormal;
		const FVector Inward = -FVector(Normal.X, Normal.Y, 0.f).GetSafeNormal();
		if (Inward.IsZero() || FMath::RadiansToDegrees(FMath::Asin(FMath::Abs(Normal.Z))) > MaxWallFaceAngle || DegreesBetween(Inward, Along) > MinWallNormalHeadingDelta)
		{
			continue;
		}
		// The top: a trace down just behind the face, from above the highest top that counts (a
		// wall that goes on higher starts the trace inside it), then one MinSize deeper in.
		const FVector Edge = Wall.ImpactPoint + Inward * 2.f;
		FHitResult Top;
		if (!Search.Trace(Top, FVector(Edge.X, Edge.Y, HighestTop + 1.f), FVector(Edge.X, Edge.Y, LowestTop)) || DegreesBetween(Top.ImpactNormal, FVector::UpVector) > TopAngleReject)
		{
			continue;
		}
		const FVector Deep = Wall.ImpactPoint + Inward * FMath::Max(MinSize, 2.f);
		const float DepthTolerance = MinSize * FMath::Tan(FMath::DegreesToRadians(FMath::Min(TopAngleReject, 80.f))) + 1.f;
		FHitResult Beyond;
		if (!Search.Trace(Beyond, FVector(Deep.X, Deep.Y, Top.ImpactPoint.Z + DepthTolerance + 1.f), FVector(Deep.X, Deep.Y, Top.ImpactPoint.Z - DepthTolerance))
			|| FMath::Abs(Beyond.ImpactPoint.Z - Top.ImpactPoint.Z) > DepthTolerance)
		{
			continue;
		}
		// Where the capsule stands: its radius in from the face, resting on the top.
		const FVector Stand = FVector(Wall.ImpactPoint.X, Wall.ImpactPoint.Y, Top.ImpactPoint.Z) + Inward * (Radius + 1.f) + FVector(0.f, 0.f, HalfHeight + 1.f);
		if (bCheckRoom
			&& World->OverlapBlockingTestByChannel(Stand, FQuat::Identity, Search.Channel, FCollisionShape::MakeCapsule(Radius - 0.5f, HalfHeight - 0.5f), Search.Params,
				Search.Responses))
		{
			continue;
		}
		OutLedgeTop = Stand;
		OutLedgePoint = Top.ImpactPoint;
		OutWallNormal = Normal;
		return true;
	}
	return false;
}

void UCorvainGeometryUtil::FindLedgeDrops(UWorld* World, const FVector& Origin, const FLedgeDropQueryParams& Params, FLedgeDropsAsyncData& AsyncData,
	TArray<FLedgeDropData>& OutDrops, const FHitResult& FloorHit)
{
	if (World == nullptr || Params.SectionCount <= 0)
	{
		AsyncData.Clear();
		OutDrops.Reset();
		return;
	}
	const float Spacing = FMath::Max(Params.ProbeSpacing, 1.f);
	const float WalkableZ = FMath::Cos(FMath::DegreesToRadians(Params.WalkableFloorAngle));
	const auto SectionDirection = [&Params](int32 Section) {
		const float Yaw = Params.Yaw - 0.5f * Params.ArcAngle + Params.ArcAngle * (Section + 0.5f) / Params.SectionCount;
		return FRotator(0.f, Yaw, 0.f).Vector();
	};
	// Last frame's probes, nearest first in each direction: the first that finds no floor to
	// stand on within a step of the origin's is the drop.
	if (AsyncData.Probes.Num() > 0)
	{
		OutDrops.Reset();
		int32 LastSection = INDEX_NONE;
		bool bSectionDone = false;
		for (const FLedgeDropsAsyncData::FProbe& Probe : AsyncData.Probes)
		{
			if (Probe.Section != LastSection)
			{
				LastSection = Probe.Section;
				bSectionDone = false;
			}
			if (bSectionDone || !World->QueryTraceData(Probe.Handle, AsyncData.Result))
			{
				continue;
			}
			const FHitResult* Hit = AsyncData.Result.OutHits.Num() > 0 && AsyncData.Result.OutHits[0].bBlockingHit ? &AsyncData.Result.OutHits[0] : nullptr;
			const bool bStands = Hit != nullptr && Hit->ImpactPoint.Z >= AsyncData.FloorZ - Params.MaxStepHeight && Hit->ImpactNormal.Z >= WalkableZ;
			if (bStands)
			{
				continue;
			}
			bSectionDone = true;
			const FVector Direction = SectionDirection(Probe.Section);
			const float EdgeDistance = FMath::Max(Probe.Distance - 0.5f * Spacing, Params.MinDistance);
			FLedgeDropData& Drop = OutDrops.AddDefaulted_GetRef();
			Drop.EdgeLocation = FVector(AsyncData.Origin.X, AsyncData.Origin.Y, AsyncData.FloorZ) + Direction * EdgeDistance;
			Drop.EdgeNormal = Direction;
			Drop.EdgeDistance = EdgeDistance;
			Drop.YawToEdge = FRotator::NormalizeAxis(Direction.Rotation().Yaw - Params.Yaw);
			Drop.DropLocation = Hit != nullptr ? Hit->ImpactPoint : Probe.Start - Params.Up * Params.HeightTraceLength;
			Drop.DropDistance = Probe.Distance;
			Drop.DropHeight = AsyncData.FloorZ - Drop.DropLocation.Z;
		}
	}
	// This frame's probes, read in the next.
	AsyncData.Probes.Reset();
	AsyncData.Origin = Origin;
	AsyncData.FloorZ = FloorHit.bBlockingHit ? FloorHit.ImpactPoint.Z : Origin.Z - 0.5f * Params.CapsuleHeight;
	for (int32 Section = 0; Section < Params.SectionCount; ++Section)
	{
		const FVector Direction = SectionDirection(Section);
		for (float Distance = Params.MinDistance; Distance <= Params.MaxDistance; Distance += Spacing)
		{
			FLedgeDropsAsyncData::FProbe& Probe = AsyncData.Probes.AddDefaulted_GetRef();
			Probe.Section = Section;
			Probe.Distance = Distance;
			Probe.Start = FVector(Origin.X, Origin.Y, AsyncData.FloorZ + Params.MaxStepHeight) + Direction * Distance;
			Probe.Handle = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Probe.Start, Probe.Start - Params.Up * Params.HeightTraceLength, AsyncData.Channel,
				AsyncData.QueryParams);
		}
	}
}

FRotator UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(const FVector& Normal, const FRotator& Rotation)
{
	// Uphill ahead and ground rising to the right are positive.
	const FRotator Facing(0.f, Rotation.Yaw, 0.f);
	const FVector Forward = Facing.Vector();
	const FVector Right = FRotationMatrix(Facing).GetScaledAxis(EAxis::Y);
	const float Pitch = FMath::RadiansToDegrees(FMath::Atan2(-FVector::DotProduct(Normal, Forward), Normal.Z));
	const float Roll = FMath::RadiansToDegrees(FMath::Atan2(-FVector::DotProduct(Normal, Right), Normal.Z));
	return FRotator(Pitch, 0.f, Roll);
}
