#include "CorvainGeometryUtil.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Player/LedgeDropData.h"
#include "GameFramework/Character.h"
#include "Math/RotationMatrix.h"
#include "MathUtil.h"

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

	// The queries of one ledge-drop call. Probes and height traces on the wall channel report what
	// blocks; the sweeps on the ledge channel report only the faces they pass, not what stops them.
	constexpr ECollisionChannel LedgeProbeChannel = ECC_GameTraceChannel8;
	constexpr ECollisionChannel LedgeSweepChannel = ECC_GameTraceChannel17;

	struct FLedgeDropQueries
	{
		const FLedgeDropQueryParams& Params;
		FCollisionShape Capsule;
		FCollisionQueryParams Overlap;
		FCollisionQueryParams Block;

		explicit FLedgeDropQueries(const FLedgeDropQueryParams& InParams)
			: Params(InParams)
			, Capsule(FCollisionShape::MakeCapsule(FMath::Max(InParams.CapsuleRadius - 10.f, 0.f), (20.f + InParams.StepHeight) * 0.5f + InParams.CapsuleHalfHeight))
			, Overlap(TEXT("FindLedgeDropsOverlap"), false, InParams.IgnoredActor)
			, Block(TEXT("FindLedgeDropsBlock"), false, InParams.IgnoredActor)
		{
			Overlap.bIgnoreBlocks = true;
			Overlap.bFindInitialOverlaps = false;
			Block.bFindInitialOverlaps = true;
			Block.bIgnoreTouches = true;
		}
	};

	float WrapOnce(float Degrees)
	{
		return Degrees < -180.f ? Degrees + 360.f : (Degrees > 180.f ? Degrees - 360.f : Degrees);
	}

	// Where the vertical line through Point meets the ground plane, not clamped to any segment.
	FVector EdgeOnGround(const FVector& Point, const FVector& GroundPoint, const FVector& GroundNormal)
	{
		if (FMath::Abs(GroundNormal.Z) < UE_KINDA_SMALL_NUMBER)
		{
			return FVector(Point.X, Point.Y, GroundPoint.Z);
		}
		return FVector(Point.X, Point.Y, Point.Z + FVector::DotProduct(GroundPoint - Point, GroundNormal) / GroundNormal.Z);
	}

	// The yaw offsets of the fan from its centre: both ends of an arc, a full circle without
	// repeating +180, one sweep straight ahead for no arc.
	void SweepYawOffsets(const FLedgeDropQueryParams& Params, TArray<float, TInlineAllocator<FLedgeDropsAsyncData::InlineSections>>& OutOffsets)
	{
		const float Half = FMath::Min(FMath::Abs(0.5f * Params.ArcAngle), 180.f);
		if (Half <= 0.1f)
		{
			OutOffsets.Add(0.f);
			return;
		}
		const int32 Steps = 2 * FMath::Max(Params.SectionCount, 0) + 2;
		const bool bFullCircle = FMath::Abs(Half - 180.f) <= 0.1f;
		const float Start = bFullCircle ? -180.f : -Half;
		const float Step = (bFullCircle ? 360.f : 2.f * Half) / Steps;
		for (int32 Index = 0; Index < (bFullCircle ? Steps : Steps + 1); ++Index)
		{
			OutOffsets.Add(Start + Index * Step);
		}
	}

	// The sections queued by the last call: their drops, when their queries have not expired.
	void FinishPendingSections(UWorld& World, const FLedgeDropQueryParams& Params, FLedgeDropsAsyncData& AsyncData, TArray<FLedgeDropData>& OutDrops)
	{
		if (AsyncData.PendingSections.Num() == 0)
		{
			return;
		}
		const FLedgeDropHitsData& First = AsyncData.PendingSections[0];
		const bool bLive = First.OverlapHandles.Num() > 0 && World.IsTraceHandleValid(First.OverlapHandles[0], true)
			&& (First.HeightTraceHandles.Num() == 0 || World.IsTraceHandleValid(First.HeightTraceHandles[0], false));
		for (int32 Index = 0; bLive && Index < AsyncData.PendingSections.Num(); ++Index)
		{
			if (AsyncData.PendingSections[Index].Hits.Num() > 0)
			{
				UCorvainGeometryUtil::ProcessSweepData(&World, AsyncData.ProcessingGroundPoint, AsyncData.PendingSections[Index], Params, Index, OutDrops);
			}
		}
		AsyncData.PendingSections.Reset();
	}

	// The sweeps of the last call: each face of an edge they met gets a probe overlap just beyond
	// the edge and a height trace down from there. Each section's arrays keep their room.
	void QueueProbes(UWorld& World, const FLedgeDropQueries& Queries, FLedgeDropsAsyncData& AsyncData)
	{
		// Game thread only; kept so that reading a sweep back reuses its room.
		static FTraceDatum Sweep;
		const FLedgeDropQueryParams& Params = Queries.Params;
		const float WalkableZ = FMath::Cos(FMath::DegreesToRadians(Params.WalkableFloorAngle));
		AsyncData.ProcessingGroundPoint = AsyncData.GroundPoint;
		for (const FLedgeSweepRequest& Request : AsyncData.SweepRequests)
		{
			if (!World.QueryTraceData(Request.TraceHandle, Sweep))
			{
				continue;
			}
			FLedgeDropHitsData* Section = nullptr;
			for (int32 Index = Sweep.OutHits.Num() - 1; Index >= 0; --Index)
			{
				const FHitResult& Hit = Sweep.OutHits[Index];
				if (Hit.bStartPenetrating || FVector::DotProduct(Hit.ImpactNormal, FVector::UpVector) > WalkableZ)
				{
					continue;
				}
				if (Section == nullptr)
				{
					Section = &AsyncData.PendingSections.AddDefaulted_GetRef();
				}
				const FVector Edge = EdgeOnGround(Hit.ImpactPoint, AsyncData.GroundPoint, AsyncData.GroundNormal);
				// One unit out on every axis, not along the normal.
				const FVector DropPoint = Edge + Params.CapsuleRadius * Hit.ImpactNormal + FVector(1.f);
				Section->Hits.Add(Hit);
				Section->EdgePoints.Add(Edge);
				Section->DropPoints.Add(DropPoint);
				Section->OverlapHandles.Add(World.AsyncOverlapByChannel(FVector(DropPoint.X, DropPoint.Y, Hit.Location.Z), FQuat::Identity, LedgeProbeChannel, Queries.Capsule, Queries.Block));
				if (Params.HeightTraceLength > 0.f)
				{
					Section->HeightTraceHandles.Add(World.AsyncLineTraceByChannel(EAsyncTraceType::Single, DropPoint + FVector(0.f, 0.f, 1.f),
						DropPoint - FVector(0.f, 0.f, Params.HeightTraceLength), LedgeProbeChannel, Queries.Block));
				}
			}
		}
		AsyncData.SweepRequests.Reset();
	}

	// This call's fan of sweeps round Location, tilted onto the ground, each from the far end in.
	void QueueSweeps(UWorld& World, const FVector& Location, const FLedgeDropQueries& Queries, FLedgeDropsAsyncData& AsyncData, const FHitResult* GroundHit)
	{
		const FLedgeDropQueryParams& Params = Queries.Params;
		FVector GroundPoint(Location.X, Location.Y, Location.Z - Params.CapsuleHalfHeight);
		FVector GroundNormal = FVector::UpVector;
		FHitResult Ground;
		if (GroundHit != nullptr)
		{
			GroundPoint = GroundHit->ImpactPoint;
			GroundNormal = GroundHit->ImpactNormal;
		}
		else if (World.LineTraceSingleByChannel(Ground, Location, Location - FVector(0.f, 0.f, 20.f + Params.CapsuleHalfHeight), LedgeProbeChannel, Queries.Block))
		{
			GroundPoint = Ground.ImpactPoint;
			GroundNormal = Ground.ImpactNormal;
		}
		AsyncData.QueryLocation = Location;
		AsyncData.GroundPoint = GroundPoint;
		AsyncData.GroundNormal = GroundNormal;
		const FQuat Tilt = FQuat::FindBetweenVectors(FVector::UpVector, GroundNormal);
		const float SweepZ = Location.Z - 0.5f * (20.f + Params.StepHeight);
		TArray<float, TInlineAllocator<FLedgeDropsAsyncData::InlineSections>> Offsets;
		SweepYawOffsets(Params, Offsets);
		for (const float Offset : Offsets)
		{
			const FVector Direction = Tilt.RotateVector(FRotator(0.f, Offset + Params.BaseYaw, 0.f).Vector());
			FLedgeSweepRequest& Request = AsyncData.SweepRequests.AddDefaulted_GetRef();
			Request.SweepStart = Location + Direction * Params.MaxDistance;
			Request.SweepEnd = Location + Direction * Params.MinDistance;
			Request.SweepStart.Z = SweepZ;
			Request.SweepEnd.Z = SweepZ;
			Request.Direction = Direction;
			Request.TraceHandle = World.AsyncSweepByChannel(EAsyncTraceType::Multi, Request.SweepStart, Request.SweepEnd, FQuat::Identity, LedgeSweepChannel,
				Queries.Capsule, Queries.Overlap);
		}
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

void FLedgeDropsAsyncData::ClearData()
{
	SweepRequests.Empty();
	PendingSections.Empty();
}

bool UCorvainGeometryUtil::FindLedgeDrops(UWorld* World, const FVector& Location, const FLedgeDropQueryParams& Params, FLedgeDropsAsyncData& AsyncData,
	TArray<FLedgeDropData>& OutDrops, const FHitResult* GroundHit)
{
	OutDrops.Reset();
	if (World == nullptr)
	{
		return false;
	}
	const FLedgeDropQueries Queries(Params);
	OutDrops.Reserve(AsyncData.PendingSections.Num());
	FinishPendingSections(*World, Params, AsyncData, OutDrops);
	QueueProbes(*World, Queries, AsyncData);
	QueueSweeps(*World, Location, Queries, AsyncData, GroundHit);
	return OutDrops.Num() > 0;
}

bool UCorvainGeometryUtil::ProcessSweepData(UWorld* World, const FVector& GroundPoint, const FLedgeDropHitsData& Section, const FLedgeDropQueryParams& Params,
	int32 SectionIndex, TArray<FLedgeDropData>& OutDrops)
{
	if (World == nullptr || Section.OverlapHandles.Num() == 0 || !World->IsTraceHandleValid(Section.OverlapHandles[0], true)
		|| (Section.HeightTraceHandles.Num() > 0 && !World->IsTraceHandleValid(Section.HeightTraceHandles[0], false)))
	{
		return false;
	}
	// Game thread only; kept so that reading a probe back reuses its room.
	static FOverlapDatum Overlap;
	static FTraceDatum HeightTrace;
	for (int32 Index = 0; Index < Section.Hits.Num(); ++Index)
	{
		if (!Section.OverlapHandles.IsValidIndex(Index) || !World->QueryOverlapData(Section.OverlapHandles[Index], Overlap) || Overlap.OutOverlaps.Num() > 0)
		{
			continue;
		}
		// The first hit whose probe stands free is the section's drop, or none.
		const FVector& Edge = Section.EdgePoints[Index];
		const auto Repeats = [&Edge](const FLedgeDropData& Other) { return Edge.Equals(Other.EdgeLocation, 1.f); };
		const bool bRepeat = OutDrops.Num() > 0 && (Repeats(OutDrops.Last()) || (SectionIndex == Params.SectionCount - 1 && Repeats(OutDrops[0])));
		const float EdgeDistance = FVector::Dist(Edge, GroundPoint);
		if (bRepeat || EdgeDistance <= 0.f)
		{
			return false;
		}
		FLedgeDropData& Drop = OutDrops.AddDefaulted_GetRef();
		Drop.EdgeLocation = Edge;
		Drop.EdgeNormal = Section.Hits[Index].ImpactNormal;
		Drop.EdgeDistance = EdgeDistance;
		// An edge straight above or below the origin has no horizontal direction: its zero
		// vector reads as 90 degrees.
		const FVector ToEdge = UMathUtil::UnitOrZero(FVector(Edge.X - GroundPoint.X, Edge.Y - GroundPoint.Y, 0.f));
		const float EdgeYaw = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(ToEdge.X, -1.f, 1.f))) * (ToEdge.Y < 0.f ? -1.f : 1.f);
		Drop.YawToEdge = WrapOnce(Params.BaseYaw - EdgeYaw);
		Drop.DropLocation = Section.DropPoints[Index];
		Drop.DropDistance = FVector::Dist(Drop.DropLocation, GroundPoint);
		Drop.DropHeight = -1.f;
		if (Params.HeightTraceLength > 0.f && Section.HeightTraceHandles.IsValidIndex(Index) && World->QueryTraceData(Section.HeightTraceHandles[Index], HeightTrace))
		{
			const FHitResult* Block = HeightTrace.OutHits.FindByPredicate([](const FHitResult& Hit) { return Hit.bBlockingHit; });
			Drop.DropHeight = Block != nullptr ? Block->Distance - 1.f : Params.HeightTraceLength;
		}
		return true;
	}
	return false;
}

FRotator UCorvainGeometryUtil::SlopeAnglesFromNormalAndRot(const FVector& Normal, const FRotator& RelativeRotation)
{
	// The surface's tangents along the facing's forward and right axes; each angle takes the sign
	// of its tangent's rise, so uphill ahead and ground rising to the right are positive.
	const FRotationMatrix Axes(RelativeRotation);
	const FVector Forward = Axes.GetScaledAxis(EAxis::X);
	const FVector Right = Axes.GetScaledAxis(EAxis::Y);
	const FVector AlongForward = UMathUtil::UnitOrZero(FVector::CrossProduct(Right, Normal));
	const FVector AlongRight = UMathUtil::UnitOrZero(FVector::CrossProduct(Normal, Forward));
	const float Pitch = FMath::Acos(FMath::Clamp(FVector::DotProduct(Forward, AlongForward), -1.f, 1.f)) * 57.295776f * FMath::Sign(AlongForward.Z);
	const float Roll = FMath::Acos(FMath::Clamp(FVector::DotProduct(Right, AlongRight), -1.f, 1.f)) * 57.295776f * FMath::Sign(AlongRight.Z);
	return FRotator(Pitch, 0.f, Roll);
}
