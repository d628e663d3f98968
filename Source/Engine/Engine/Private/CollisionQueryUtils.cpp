/*
 * Orders the scene's raw hits, cuts them at the first block and turns each into an FHitResult,
 * choosing its normals by the query's shape. It also builds the filter for a component's own
 * queries and rejects input that is not finite. The sort order decides what the cut keeps, so the
 * two must change together.
 */
#include "Private/CollisionQueryUtils.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

DEFINE_LOG_CATEGORY_STATIC(LogCollisionQuery, Log, All);

namespace CollisionQueryUtils
{
	// Times compare exactly: a tolerance would make the order inconsistent and the sort
	// unreliable. Overlaps go first at equal times so that the cut keeps those met at the moment
	// of the block.
	static bool HitComesBefore(const FCollisionSceneHit& A, const FCollisionSceneHit& B)
	{
		if (A.Time != B.Time)
		{
			return A.Time < B.Time;
		}
		const bool bABlocks = A.Response == ECR_Block;
		const bool bBBlocks = B.Response == ECR_Block;
		if (bABlocks != bBBlocks)
		{
			return !bABlocks;
		}
		return A.Order < B.Order;
	}

	void SortHits(FCollisionSceneHits& Hits)
	{
		Hits.Sort(HitComesBefore);
	}

	const FCollisionSceneHit* FindFirstBlock(const FCollisionSceneHits& Hits)
	{
		const FCollisionSceneHit* Best = nullptr;
		for (const FCollisionSceneHit& Hit : Hits)
		{
			// Picks the block that SortHits would put first, in one pass and without reordering
			// Hits. The pointer is into Hits and lasts only until that array changes.
			if (Hit.Response == ECR_Block && (Best == nullptr || Hit.Time < Best->Time || (Hit.Time == Best->Time && Hit.Order < Best->Order)))
			{
				Best = &Hit;
			}
		}
		return Best;
	}

	void CutAtFirstBlock(FCollisionSceneHits& Hits)
	{
		SortHits(Hits);
		// Overlap 0.2, block 0.5, overlap 0.5, block 0.7 becomes overlap 0.2, overlap 0.5, block
		// 0.5. With no block, every overlap stays.
		for (int32 Index = 0; Index < Hits.Num(); ++Index)
		{
			if (Hits[Index].Response == ECR_Block)
			{
				Hits.SetNum(Index + 1);
				return;
			}
		}
	}

	// For spheres and capsules the normal runs from the impact point to the shape's centre, or to
	// the nearest point of the capsule's axis, at the time of the hit. Other shapes, and an impact
	// point lying on that centre or axis, fall back to the scene's normal.
	static FVector SweepNormal(const FCollisionSceneHit& SceneHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Location)
	{
		FVector Centre = Location;
		if (Shape.IsCapsule())
		{
			const FVector Axis = Rot.RotateVector(FVector::UpVector) * Shape.GetCapsuleAxisHalfLength();
			Centre = FMath::ClosestPointOnSegment(SceneHit.ImpactPoint, Location - Axis, Location + Axis);
		}
		if (Shape.IsSphere() || Shape.IsCapsule())
		{
			const FVector Normal = (Centre - SceneHit.ImpactPoint).GetSafeNormal();
			if (!Normal.IsZero())
			{
				return Normal;
			}
		}
		return SceneHit.ImpactNormal;
	}

	// A shape swept against a box edge or corner touches it with a slanted contact normal; the
	// impact normal is the face of the box most opposed to the sweep among the faces the contact
	// touches, so a floor's edge still reads as floor and a wall's edge as wall.
	static FVector OpposingBoxFaceNormal(const UPrimitiveComponent* Component, const FVector& ContactNormal, const FVector& TraceDir)
	{
		if (Component == nullptr || !Component->GetCollisionShape().IsBox() || TraceDir.IsNearlyZero())
		{
			return ContactNormal;
		}
		const FQuat BoxRotation = Component->GetComponentQuat();
		const FVector LocalNormal = BoxRotation.UnrotateVector(ContactNormal);
		const FVector LocalDir = BoxRotation.UnrotateVector(TraceDir.GetSafeNormal());
		FVector BestLocalNormal = LocalNormal;
		// Larger than any dot product here, so the first face the contact touches is taken. If
		// none is, the contact normal comes back unchanged.
		float BestOpposingDot = 3.4e38f;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const float NormalComponent = LocalNormal.Component(Axis);
			if (FMath::Abs(NormalComponent) <= KINDA_SMALL_NUMBER)
			{
				continue;
			}
			const float Sign = NormalComponent > 0.f ? 1.f : -1.f;
			const float TraceDotFace = Sign * LocalDir.Component(Axis);
			// Contact normal (0.6, 0, 0.8) on an unturned box swept straight down: the X face
			// scores 0 and the Z face -1, so the result is (0, 0, 1). Equal scores keep the
			// earlier axis.
			if (TraceDotFace < BestOpposingDot)
			{
				BestOpposingDot = TraceDotFace;
				BestLocalNormal = FVector::ZeroVector;
				BestLocalNormal[Axis] = Sign;
			}
		}
		return BoxRotation.RotateVector(BestLocalNormal);
	}

	FHitResult MakeHitResult(const FCollisionSceneHit& SceneHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, bool bReturnPhysicalMaterial)
	{
		FHitResult Hit;
		FillHitResult(Hit, SceneHit, Shape, Rot, Start, End, bReturnPhysicalMaterial);
		return Hit;
	}

	// PenetrationDepth and PhysMaterial are written on some paths only, so a reused Hit would keep
	// its old values there.
	void FillHitResult(FHitResult& Hit, const FCollisionSceneHit& SceneHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, bool bReturnPhysicalMaterial)
	{
		Hit.TraceStart = Start;
		Hit.TraceEnd = End;
		Hit.Time = SceneHit.Time;
		// A 200 unit move hit at time 0.25 gives distance 50. Location is where the shape's centre
		// stands then, not the point of contact.
		Hit.Distance = (End - Start).Size() * SceneHit.Time;
		Hit.Location = Start + (End - Start) * SceneHit.Time;
		Hit.ImpactPoint = SceneHit.ImpactPoint;
		Hit.bBlockingHit = SceneHit.Response == ECR_Block;
		Hit.bStartPenetrating = SceneHit.bStartPenetrating;
		Hit.FaceIndex = -1;
		UPrimitiveComponent* Component = SceneHit.Component;
		Hit.Component = Component;
		Hit.Actor = Component != nullptr ? Component->GetOwner() : nullptr;
		if (SceneHit.bStartPenetrating)
		{
			Hit.Normal = Hit.ImpactNormal = SceneHit.PenetrationNormal;
			Hit.PenetrationDepth = SceneHit.PenetrationDepth;
		}
		else
		{
			// A shape of nearly no size counts as a line: both normals are then the scene's own,
			// with no box face or shape centre involved.
			const bool bLineQuery = Shape.IsLine() || Shape.IsNearlyZero();
			Hit.ImpactNormal = bLineQuery ? SceneHit.ImpactNormal : OpposingBoxFaceNormal(Component, SceneHit.ImpactNormal, End - Start);
			Hit.Normal = bLineQuery ? SceneHit.ImpactNormal : SweepNormal(SceneHit, Shape, Rot, Hit.Location);
		}
		if (bReturnPhysicalMaterial && Component != nullptr)
		{
			Hit.PhysMaterial = Component->BodyInstance.GetSimplePhysicalMaterial();
		}
	}

	// Component must not be null. The ids are added to whatever the caller's arrays already hold,
	// and the filter keeps pointers to those arrays, so both must outlive it.
	FCollisionSceneFilter MakeComponentFilter(const UPrimitiveComponent* Component, FCollisionQueryParams::IgnoreActorsArrayType& IgnoreActors,
		FCollisionQueryParams::IgnoreComponentsArrayType& IgnoreComponents)
	{
		FCollisionSceneFilter Filter;
		Filter.Channel = Component->GetCollisionObjectType();
		Filter.QueryResponses = Component->GetCollisionResponseToChannels();
		IgnoreComponents.Add((uint32)Component->GetUniqueID());
		if (const AActor* Owner = Component->GetOwner())
		{
			IgnoreActors.Add((uint32)Owner->GetUniqueID());
		}
		Filter.IgnoreActors = &IgnoreActors;
		Filter.IgnoreComponents = &IgnoreComponents;
		return Filter;
	}

	bool ReportBadQueryInput(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape, FName What)
	{
		// Passing text selects the overload that tests again and logs; the temporary string lives
		// until that call returns.
		return IsBadQueryInput(Start, End, Rot, Shape, *What.ToString());
	}

	bool IsBadQueryInput(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape, const TCHAR* What)
	{
		if (Start.ContainsNaN() || End.ContainsNaN() || Rot.ContainsNaN() || !Shape.IsValidShape())
		{
			UE_LOG(LogCollisionQuery, Warning, TEXT("%s with non-finite input or a bad shape answers no hit"), What);
			return true;
		}
		return false;
	}
}
