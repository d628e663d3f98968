/*
 * Answers questions about animation assets without playing them: curves, notifies, root motion,
 * bone poses, limb placement and pose matching. Root motion queries turn a montage's translation
 * into world space and test it against the wall channel. Bone queries build a short-lived sampler
 * that maps bones to tracks, then compose local transforms up the parent chain, as the reference
 * pose query does from the mesh. Pose matching samples the tracked bones step by step through that
 * same sampler and scores each step. The helpers keep no state between calls, and bad input mostly
 * yields a neutral value such as zero, identity or false.
 */
#include "CorvainAnimationUtil.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/ReferenceSkeleton.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Characters/CorvainCharacter.h"

namespace CorvainBoneChain
{
	// A bone's transform relative to its parent (with bInParentSpace, and always for the root
	// bone), else composed up the parent chain child first, the root bone's own only with
	// bIncludeRoot. Bounded by the bone count, so a parent chain that loops cannot hang.
	template <typename LocalOfBone>
	FTransform Compose(const FReferenceSkeleton& Bones, int32 BoneIndex, bool bInParentSpace, bool bIncludeRoot, const LocalOfBone& LocalOf)
	{
		// LocalOf is called without a range check on this first bone, so callers validate
		// BoneIndex before they get here.
		FTransform Result = LocalOf(BoneIndex);
		if (bInParentSpace || BoneIndex == 0)
		{
			return Result;
		}
		int32 Parent = Bones.GetParentIndex(BoneIndex);
		for (int32 Depth = 0; Bones.IsValidIndex(Parent) && Depth < Bones.GetNum(); ++Depth)
		{
			// Tested before the multiplication, so the root's transform never enters the result.
			// For a chain 0, 1, 2 and bone 2 the result is Local(2) * Local(1), and with
			// bIncludeRoot that times Local(0).
			if (Parent == 0 && !bIncludeRoot)
			{
				break;
			}
			// FTransform multiplication applies the left operand first, so the parent has to stand
			// on the right.
			Result = Result * LocalOf(Parent);
			// After the root the index becomes INDEX_NONE, which fails IsValidIndex and ends the
			// loop.
			Parent = Parent == 0 ? INDEX_NONE : Bones.GetParentIndex(Parent);
		}
		return Result;
	}
}

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(UAnimSequenceBase* AnimSequenceBase, const FName& CurveName, float Time)
{
	const USkeleton* Skeleton = AnimSequenceBase != nullptr ? AnimSequenceBase->GetSkeleton() : nullptr;
	if (Skeleton == nullptr)
	{
		return 0.f;
	}
	// The curve is looked up in the raw curve data by UID, not by name, which is why a skeleton is
	// needed to translate the name first.
	const FFloatCurve* Curve = AnimSequenceBase->RawCurveData.GetCurveData(Skeleton->GetUIDByName(USkeleton::AnimCurveMappingName, CurveName));
	return Curve != nullptr ? Curve->Evaluate(Time) : 0.f;
}

UAnimSequenceBase* UCorvainAnimationUtil::GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime)
{
	if (AnimMontage == nullptr || !AnimMontage->SlotAnimTracks.IsValidIndex(MontageTrack))
	{
		return nullptr;
	}
	const FAnimTrack& Track = AnimMontage->SlotAnimTracks[MontageTrack].AnimTrack;
	// Clamping lets a montage time slightly before or after the track still be looked up at its
	// nearest edge.
	const float TrackTime = FMath::Clamp(MontageTime, 0.f, Track.GetLength());
	const FAnimSegment* Segment = Track.GetSegmentAtTime(TrackTime);
	return Segment != nullptr && Segment->IsValid() ? Segment->GetAnimationData(TrackTime, OutSequenceTime) : nullptr;
}

FRotator UCorvainAnimationUtil::GetNormalizedAnimRootMotionRotation(const UAnimSequence* AnimSequence, float StartTime, float EndTime)
{
	if (!IsValid(AnimSequence))
	{
		return FRotator::ZeroRotator;
	}
	const float Length = AnimSequence->GetPlayLength();
	const float End = EndTime <= 0.f ? Length : EndTime;
	FRotator Rotation = AnimSequence->ExtractRootMotionFromRange(StartTime, End).Rotator().GetNormalized();
	// Yaw within a degree of either 180 or -180 goes on to the probes: 179.4 and -179.8 do, 170 is
	// returned as it is.
	if (FMath::Abs(FMath::Abs(Rotation.Yaw) - 180.f) > 1.f)
	{
		return Rotation;
	}
	// A half turn could be either way round: the way the early frames turn settles it.
	for (float Fraction = 0.35f; Fraction < 1.f; Fraction += 0.2f)
	{
		// Probes run from the start of the sequence to 35, 55, 75 and 95 percent of its length,
		// and the first telling one decides.
		const float ProbeYaw = AnimSequence->ExtractRootMotionFromRange(0.f, Length * Fraction).Rotator().GetNormalized().Yaw;
		// A probe that has barely turned, or is itself near a half turn, says nothing about
		// direction and is skipped. If no probe qualifies, the extracted yaw stands.
		if (FMath::Abs(ProbeYaw) > 1.f && FMath::Abs(ProbeYaw) < 179.f)
		{
			// Stopping short of 180 keeps the sign: normalising -180 gives 180 and would lose the
			// direction, while -179.9 survives. Pitch and roll stay as extracted.
			Rotation.Yaw = ProbeYaw < 0.f ? -179.9f : 179.9f;
			break;
		}
	}
	return Rotation;
}

FTransform UCorvainAnimationUtil::GetBoneRefPoseTransform(const USkeletalMeshComponent* SkeletalMeshComponent, int32 BoneIndex, bool bInParentSpace, bool bIncludeRoot)
{
	const USkeletalMesh* Mesh = IsValid(SkeletalMeshComponent) ? SkeletalMeshComponent->GetSkeletalMeshAsset() : nullptr;
	if (!IsValid(Mesh))
	{
		return FTransform::Identity;
	}
	const FReferenceSkeleton Skeleton(Mesh);
	if (!Skeleton.IsValidIndex(BoneIndex))
	{
		return FTransform::Identity;
	}
	// Uses the same composition as the animation sampler, so a reference transform and a sampled
	// one asked with equal flags are in the same space and can be compared.
	return CorvainBoneChain::Compose(Skeleton, BoneIndex, bInParentSpace, bIncludeRoot, [&Skeleton](int32 Bone) { return Skeleton.GetRefBonePose(Bone); });
}

FRootMotionDelta UCorvainAnimationUtil::ExtractAnimRootMotionDelta(UAnimSequence* Anim, float StartTime, float EndTime)
{
	if (!IsValid(Anim))
	{
		return FRootMotionDelta();
	}
	return FRootMotionDelta(Anim->ExtractRootMotionFromRange(StartTime, EndTime <= 0.f ? Anim->GetPlayLength() : EndTime));
}

FRootMotionDelta UCorvainAnimationUtil::ExtractMontageRootMotionDelta(UAnimMontage* Anim, float StartTime, float EndTime)
{
	if (!IsValid(Anim))
	{
		return FRootMotionDelta();
	}
	// A montage has its own extraction by track range, hence the separate method; the rule for
	// EndTime is the same as for a sequence.
	return FRootMotionDelta(Anim->ExtractRootMotionFromTrackRange(StartTime, EndTime <= 0.f ? Anim->GetPlayLength() : EndTime));
}

void UCorvainAnimationUtil::GetAnimationNotifyEventsFromMontage(const UAnimMontage* AnimationMontage, TArray<FAnimNotifyEvent>& NotifyEvents)
{
	// Cleared first, so a caller that reuses its array does not keep an earlier montage's events
	// when this one is null.
	NotifyEvents.Reset();
	if (AnimationMontage != nullptr)
	{
		NotifyEvents = AnimationMontage->Notifies;
	}
}

float UCorvainAnimationUtil::GetMontageRateScale(UAnimMontage* Montage)
{
	return Montage != nullptr ? Montage->RateScale : 1.f;
}

namespace CorvainAnimationQueries
{
	// Shared by the path sweep and the visibility trace, so changing it changes what blocks both.
	// The meaning of a game trace channel is set in the project's collision settings.
	constexpr ECollisionChannel WallChannel = ECC_GameTraceChannel8;

	FVector MontageTranslation(const UAnimMontage* Montage, float Start, float End)
	{
		return Montage != nullptr ? Montage->ExtractRootMotionFromTrackRange(Start, End).GetTranslation() : FVector::ZeroVector;
	}

	// Scale to apply to extracted root motion, so that an actor with an enlarged mesh is tested
	// over a proportionally longer path. Without a skeletal mesh the motion counts unscaled.
	FVector MeshScaleOf(const AActor& Actor)
	{
		const USkeletalMeshComponent* Mesh = Actor.FindComponentByClass<USkeletalMeshComponent>();
		return Mesh != nullptr ? Mesh->GetComponentScale() : FVector(1.f);
	}

	// The capsule as set (unscaled): a character's own, else the actor's first; 1 by 1 without.
	void CapsuleOf(const AActor& Actor, float& OutRadius, float& OutHalfHeight)
	{
		const ACharacter* Character = Cast<ACharacter>(&Actor);
		// A character may carry further capsules, so its own collision capsule is asked for
		// directly instead of taking whichever component is found first.
		const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : Actor.FindComponentByClass<UCapsuleComponent>();
		OutRadius = Capsule != nullptr ? Capsule->GetUnscaledCapsuleRadius() : 1.f;
		OutHalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() : 1.f;
	}

	// The actor whose motion is tested is no obstacle to itself.
	FCollisionQueryParams IgnoringContext(const AActor* ContextObject)
	{
		static const FName Tag(TEXT("AnimRootMotionQuery"));
		// The false asks for simple collision rather than per-triangle tests.
		return FCollisionQueryParams(Tag, false, ContextObject);
	}
}

bool UCorvainAnimationUtil::IsAnimRootMotionPathClear(UCharacterAnimAction_Montage* Anim, const FVector& StartingLocation, const FRotator& StartingRotation, const FVector& MeshScale,
	float CapsuleRadius, float CapsuleHalfHeight, int32 NumRaycasts, AActor* ContextObject)
{
	using namespace CorvainAnimationQueries;
	UWorld* World = IsValid(ContextObject) ? ContextObject->GetWorld() : nullptr;
	if (!IsValid(Anim) || World == nullptr)
	{
		return false;
	}
	const UAnimMontage* Montage = Anim->GetMontage();
	// An action without a montage gives length 0 and no motion, so the steps below only test the
	// capsule where it stands.
	const float Length = Montage != nullptr ? Montage->SequenceLength : 0.f;
	const FCollisionShape Capsule = FCollisionShape::MakeCapsule(CapsuleRadius, CapsuleHalfHeight);
	const FCollisionQueryParams Params = IgnoringContext(ContextObject);
	FVector Current = StartingLocation;
	// A count of zero or less skips the loop, which also keeps the divisions by NumRaycasts from
	// ever seeing zero.
	for (int32 Step = 0; Step < NumRaycasts; ++Step)
	{
		// Both ends come from the step index instead of a running sum, so neighbouring steps share
		// a boundary. With a length of 2 and 4 steps, step 1 covers 0.5 to 1.0.
		const float From = Step * Length / NumRaycasts;
		const float To = (Step + 1) * Length / NumRaycasts;
		// To is zero only when the length is; the play length then serves as the end.
		const float End = To > 0.f ? To : (Montage != nullptr ? Montage->GetPlayLength() : 0.f);
		// Each step's motion in the starting frame: the root's own turning is not followed.
		const FVector Next = Current + StartingRotation.RotateVector(MontageTranslation(Montage, From, End) * MeshScale);
		FHitResult Hit;
		// The capsule is swept upright whatever StartingRotation is; the rotation only turns the
		// direction of travel.
		if (World->SweepSingleByChannel(Hit, Current, Next, FQuat::Identity, WallChannel, Capsule, Params) && Hit.bBlockingHit)
		{
			return false;
		}
		// The next sweep starts where this one ended, so a curved motion is tested as joined
		// straight pieces. More steps follow the curve more closely and cost one sweep each.
		Current = Next;
	}
	return true;
}

bool UCorvainAnimationUtil::IsAnimRootMotionPathClearForActorFromLocation(UCharacterAnimAction_Montage* Anim, AActor* Actor, const FVector& StartingLocation,
	const FRotator& StartingRotation, int32 NumRaycasts)
{
	if (!IsValid(Actor))
	{
		return false;
	}
	float Radius = 1.f;
	float HalfHeight = 1.f;
	CorvainAnimationQueries::CapsuleOf(*Actor, Radius, HalfHeight);
	// The actor doubles as context: it supplies the world and is ignored by the sweeps. Its
	// current position plays no part, since the start is passed in.
	return IsAnimRootMotionPathClear(Anim, StartingLocation, StartingRotation, CorvainAnimationQueries::MeshScaleOf(*Actor), Radius, HalfHeight, NumRaycasts, Actor);
}

bool UCorvainAnimationUtil::IsLocationVisibleAfterAnimRootMotion(UCharacterAnimAction_Montage* Anim, const FVector& StartingLocation, const FRotator& StartingRotation,
	const FVector& MeshScale, const FVector& DesiredVisibleLocation, AActor* ContextObject)
{
	using namespace CorvainAnimationQueries;
	UWorld* World = IsValid(ContextObject) ? ContextObject->GetWorld() : nullptr;
	if (!IsValid(Anim) || World == nullptr)
	{
		return false;
	}
	const UAnimMontage* Montage = Anim->GetMontage();
	const FVector Translation = MontageTranslation(Montage, 0.f, Montage != nullptr ? Montage->GetPlayLength() : 0.f);
	// Scale comes before rotation because it belongs to the mesh's own axes. A translation of
	// (100, 0, 0) with scale 2 and a yaw of 90 ends at the start plus (0, 200, 0).
	const FVector EndPoint = StartingLocation + StartingRotation.RotateVector(Translation * MeshScale);
	FHitResult Hit;
	// The line runs from the end of the motion to the wanted point and has no thickness. The way
	// to that end point is not tested here; the path query above covers that.
	return !World->LineTraceSingleByChannel(Hit, EndPoint, DesiredVisibleLocation, WallChannel, IgnoringContext(ContextObject)) || !Hit.bBlockingHit;
}

bool UCorvainAnimationUtil::IsLocationVisibleAfterAnimRootMotionForActorFromLocation(UCharacterAnimAction_Montage* Anim, AActor* Actor, const FVector& StartingLocation,
	const FRotator& StartingRotation, const FVector& DesiredVisibleLocation)
{
	if (!IsValid(Actor))
	{
		return false;
	}
	return IsLocationVisibleAfterAnimRootMotion(Anim, StartingLocation, StartingRotation, CorvainAnimationQueries::MeshScaleOf(*Actor), DesiredVisibleLocation, Actor);
}

// Heights are measured from the mesh component's origin, not from the socket, so the limb keeps
// the lift its animation gives it and is shifted only by how far the ground differs from the base.
FCorvainIKLimbResult UCorvainAnimationUtil::CalculateIKResultForLimb(ACorvainCharacter* Character, FName LimbSocketName, const FCorvainIKQuerySettings& QuerySettings)
{
	FCorvainIKLimbResult Result;
	const USkeletalMeshComponent* Mesh = IsValid(Character) ? Character->GetMesh() : nullptr;
	UWorld* World = Mesh != nullptr ? Character->GetWorld() : nullptr;
	if (World == nullptr)
	{
		// This default result has no socket name and a zero normal, which tells it apart from a
		// limb over a gap, whose normal points up.
		return Result;
	}
	const float BaseZ = Mesh->GetComponentLocation().Z;
	const FTransform Socket = Mesh->GetSocketTransform(LimbSocketName);
	const FVector Location = Socket.GetLocation();
	FHitResult Hit;
	// With the base at 100, 50 up and 30 down, the sphere travels from Z 150 to 70. Ground at 112
	// gives an offset of 12, so a socket at Z 105 is suggested at 117. A sweep that starts inside
	// geometry counts as no ground, because its impact point need not be a surface to stand on.
	const bool bGround = World->SweepSingleByChannel(Hit, FVector(Location.X, Location.Y, BaseZ + QuerySettings.IKTraceOffsetUp), FVector(Location.X, Location.Y, BaseZ - QuerySettings.IKTraceOffsetDown),
							 FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(QuerySettings.SphereRadius))
		&& Hit.bBlockingHit && !Hit.bStartPenetrating;
	Result.SocketName = LimbSocketName;
	Result.VerticalOffset = bGround ? Hit.ImpactPoint.Z - BaseZ : 0.f;
	Result.SuggestedLocation = Location + FVector(0.f, 0.f, Result.VerticalOffset);
	Result.ImpactNormal = bGround ? Hit.ImpactNormal : FVector::UpVector;
	// The rotation is the socket's own, not tilted to the slope; a caller wanting that has
	// ImpactNormal to work from.
	Result.SuggestedRotation = Socket.Rotator();
	if (QuerySettings.ResultTransformSpace == 0)
	{
		return Result;
	}
	const USceneComponent* Root = Character->GetRootComponent();
	const FTransform Space = QuerySettings.ResultTransformSpace == 1 ? (Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity) : Mesh->GetComponentTransform();
	// The location takes the full inverse, scale included, while the rotation and normal below
	// take only the inverse rotation, so a scaled component does not change the normal's length.
	// VerticalOffset stays a world height in each space.
	Result.SuggestedLocation = Space.InverseTransformPosition(Result.SuggestedLocation);
	Result.SuggestedRotation = (Space.GetRotation().Inverse() * Result.SuggestedRotation.Quaternion()).Rotator();
	Result.ImpactNormal = Space.GetRotation().UnrotateVector(Result.ImpactNormal);
	return Result;
}

FCorvainIKQueryResult UCorvainAnimationUtil::QueryIKForCharacter(ACorvainCharacter* Character, const TArray<FName>& LimbSocketNames, const FCorvainIKQuerySettings& QuerySettings)
{
	FCorvainIKQueryResult Query;
	if (!IsValid(Character) || LimbSocketNames.Num() == 0)
	{
		return Query;
	}
	float Sum = 0.f;
	// Starting from 0 means this mode can lower the pelvis but never raise it: offsets 4 and 9
	// give 0, offsets -6 and 3 give -6.
	float Lowest = 0.f;
	for (const FName& Socket : LimbSocketNames)
	{
		// The reference points into the array and is good only until the next element is added, so
		// it must not be kept beyond this iteration.
		const FCorvainIKLimbResult& Limb = Query.Results.Add_GetRef(CalculateIKResultForLimb(Character, Socket, QuerySettings));
		Sum += Limb.VerticalOffset;
		Lowest = FMath::Min(Lowest, Limb.VerticalOffset);
	}
	float Offset = 0.f;
	if (QuerySettings.VerticalOffsetMode == ECorvainIKPelvisVerticalOffsetMode::AverageLimbOffsets)
	{
		// The early return for an empty socket list keeps this division valid. Offsets -6 and 3
		// average to -1.5, and limbs over a gap count as 0.
		Offset = Sum / LimbSocketNames.Num();
	}
	else if (QuerySettings.VerticalOffsetMode == ECorvainIKPelvisVerticalOffsetMode::LowestLimbOffset)
	{
		Offset = Lowest;
	}
	Query.SuggestedLocalCharacterOffset = FVector(0.f, 0.f, Offset);
	return Query;
}

namespace CorvainBoneSampling
{
	// Tracks a sequence may have for its bones to be sampled, and the bones whose bone-to-track
	// map stays on the stack.
	constexpr int32 MaxTracks = 512;
	using FBoneTrackMap = TArray<int32, TInlineAllocator<MaxTracks>>;
	// Tracked bones of a pose match kept on the stack.
	constexpr int32 InlinePoseBones = 32;
	using FPoseIndices = TArray<int32, TInlineAllocator<InlinePoseBones>>;
	using FPoseTransforms = TArray<FTransform, TInlineAllocator<InlinePoseBones>>;

	// A sequence's bones at one time: the skeleton and which track animates each of its bones.
	class FBoneSampler
	{
	public:
		// Leaves bReady false when the sequence, its skeleton or its track table is unusable. The
		// lookups then report no bone and sampling answers identity, so callers need no check of
		// their own.
		FBoneSampler(const UAnimSequence* InSequence, bool bInUseRawData)
			: Sequence(InSequence)
			, bUseRawData(bInUseRawData)
		{
			const USkeleton* Skeleton = IsValid(Sequence) ? Sequence->GetSkeleton() : nullptr;
			if (!IsValid(Skeleton))
			{
				return;
			}
			// Raw and compressed data number their tracks separately, so the table read here and
			// the flag passed in Local must agree; a map built from one would pick wrong tracks in
			// the other.
			const TArray<FTrackToSkeletonMap>& Table = bUseRawData ? Sequence->GetRawTrackToSkeletonMapTable() : Sequence->GetCompressedTrackToSkeletonMapTable();
			if (Table.Num() < 1 || Table.Num() > MaxTracks)
			{
				return;
			}
			Bones = Skeleton->GetReferenceSkeleton();
			// A bone without a track of its own reads track 0.
			TrackOfBone.SetNumZeroed(Bones.GetNum());
			for (int32 Track = 0; Track < Table.Num(); ++Track)
			{
				// Tracks naming a bone outside the skeleton are skipped. With tracks for bones 0,
				// 3 and 5, bone 3 maps to 1 and bone 5 to 2; if two tracks name one bone, the
				// later wins.
				if (TrackOfBone.IsValidIndex(Table[Track].BoneTreeIndex))
				{
					TrackOfBone[Table[Track].BoneTreeIndex] = Track;
				}
			}
			// Set last, once the skeleton and the map are both filled.
			bReady = true;
		}

		// Also turns away the INDEX_NONE that FindBone gives for an unknown name.
		bool IsValidBone(int32 BoneIndex) const { return bReady && Bones.IsValidIndex(BoneIndex); }
		int32 FindBone(FName BoneName) const { return bReady ? Bones.FindBoneIndex(BoneName) : INDEX_NONE; }

		// Identity for a bone the skeleton lacks.
		FTransform Sample(int32 BoneIndex, float Time, bool bInParentSpace, bool bIncludeRoot) const
		{
			if (!IsValidBone(BoneIndex))
			{
				return FTransform::Identity;
			}
			return CorvainBoneChain::Compose(Bones, BoneIndex, bInParentSpace, bIncludeRoot, [this, Time](int32 Bone) { return Local(Bone, Time); });
		}

		// Without the root's own, as the array queries and pose matching ask. Bones that share
		// ancestors share their samples: each bone of the chains is sampled once for the time.
		template <typename IndexArray, typename TransformArray>
		void SampleAll(const IndexArray& BoneIndices, float Time, bool bInParentSpace, TransformArray& Out)
		{
			Out.Reset();
			if (!bInParentSpace && bReady)
			{
				// Bones does not change after construction, so this table is filled on the first
				// call and kept for later times.
				if (Parents.Num() != Bones.GetNum())
				{
					Parents.SetNumUninitialized(Bones.GetNum());
					for (int32 Bone = 0; Bone < Bones.GetNum(); ++Bone)
					{
						Parents[Bone] = Bones.GetParentIndex(Bone);
					}
				}
				// A new time: nothing composed yet.
				Composed.Reset();
				// SetNumZeroed clears only the elements it adds, so without the Reset before it
				// the flags of the previous time would survive and stale transforms would be
				// reused.
				Composed.SetNumZeroed(Bones.GetNum());
				// Left uninitialised because an entry is read only after its Composed flag is set.
				// The false keeps the allocation from shrinking between calls.
				ComposedTransforms.SetNumUninitialized(Bones.GetNum(), false);
			}
			for (const int32 BoneIndex : BoneIndices)
			{
				// One entry is added for each index asked, unknown bones included, so Out lines up
				// with BoneIndices.
				Out.Add(bInParentSpace || !IsValidBone(BoneIndex) ? Sample(BoneIndex, Time, bInParentSpace, false) : ComposedWithoutRoot(BoneIndex, Time));
			}
		}

	private:
		// The bone's chain up to (not with) the root, composed child first, reusing what this
		// time's earlier bones composed. The chain is cut at the bone count, so one that loops
		// cannot hang.
		FTransform ComposedWithoutRoot(int32 BoneIndex, float Time)
		{
			// The root asked for by itself gives its own transform, as in Compose. It is not
			// marked as composed, so it cannot slip into its children's results.
			if (BoneIndex == 0)
			{
				return Local(0, Time);
			}
			if (Composed[BoneIndex])
			{
				return ComposedTransforms[BoneIndex];
			}
			const int32 NumBones = Parents.Num();
			TArray<int32, TInlineAllocator<64>> Chain;
			int32 Current = BoneIndex;
			// Climbs until the root, an already composed ancestor or the bone count. With parents
			// 7 to 5 to 2 to 1 to 0, asking for 5 collects 5, 2, 1; asking for 7 afterwards
			// collects only 7 and continues from the stored 5.
			while (Current > 0 && Current < NumBones && !Composed[Current] && Chain.Num() < NumBones)
			{
				Chain.Add(Current);
				Current = Parents[Current];
			}
			// Identity stands for the root, whose transform is left out.
			FTransform Above = Current > 0 && Current < NumBones && Composed[Current] ? ComposedTransforms[Current] : FTransform::Identity;
			// Works from the topmost link down, so that each intermediate product is a finished
			// bone that can be stored for others to reuse.
			for (int32 Link = Chain.Num() - 1; Link >= 0; --Link)
			{
				Above = Local(Chain[Link], Time) * Above;
				ComposedTransforms[Chain[Link]] = Above;
				Composed[Chain[Link]] = 1;
			}
			return Above;
		}

		// Expects an index already checked against the skeleton, since TrackOfBone is read
		// directly.
		FTransform Local(int32 BoneIndex, float Time) const
		{
			FTransform Atom;
			Sequence->GetBoneTransform(Atom, TrackOfBone[BoneIndex], Time, bUseRawData);
			return Atom;
		}

		// Not owned, so a sampler must not outlive its sequence; here each one lives within a
		// single call.
		const UAnimSequence* Sequence = nullptr;
		bool bUseRawData = false;
		bool bReady = false;
		FReferenceSkeleton Bones;
		FBoneTrackMap TrackOfBone;
		// The skeleton's parent indices, read once by the first composition.
		TArray<int32, TInlineAllocator<MaxTracks>> Parents;
		// One time's composed bones, by bone index.
		TArray<uint8, TInlineAllocator<MaxTracks>> Composed;
		// Skeletons above 256 bones move this to the heap, which reusing the sampler over many
		// times pays for once.
		TArray<FTransform, TInlineAllocator<256>> ComposedTransforms;
	};

	// Whether a pose match can run on the sequence at all.
	bool CanMatch(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData)
	{
		// The time step is not tested here, because scoring a single frame has none.
		return IsValid(Sequence) && Sequence->GetPlayLength() >= 1e-8f && BoneData.Num() > 0;
	}

	// Unknown names are added as INDEX_NONE rather than dropped, since scoring pairs poses with
	// BoneData by position. It appends, so OutIndices should arrive empty.
	void FindTrackedBones(const FBoneSampler& Sampler, const TArray<FTrackedCharacterBoneData>& BoneData, FPoseIndices& OutIndices)
	{
		for (const FTrackedCharacterBoneData& Bone : BoneData)
		{
			OutIndices.Add(Sampler.FindBone(Bone.BoneName));
		}
	}

	// One step of the search: place (height weighing nine times) and motion over the step.
	float StepScore(const TArray<FTrackedCharacterBoneData>& BoneData, const FPoseTransforms& Pose, const FPoseTransforms& Previous, float DeltaTime)
	{
		float Score = 0.f;
		for (int32 Index = 0; Index < BoneData.Num(); ++Index)
		{
			const FVector Location = Pose[Index].GetTranslation();
			const FVector Offset = Location - BoneData[Index].BoneLocation;
			// Divides by the time step, so the caller must have rejected zero. Pose and Previous
			// must hold the same bones in BoneData's order, DeltaTime apart.
			const FVector Velocity = (Location - Previous[Index].GetTranslation()) / DeltaTime;
			// A bone 100 units off sideways scores 0.5 for place, and 100 off in height scores
			// 0.1. A velocity off by 100 still earns about 0.227 of its 0.25, so place dominates.
			Score += 1.f / (1.f + 1e-4f * (Offset.X * Offset.X + Offset.Y * Offset.Y) + 9e-4f * Offset.Z * Offset.Z)
				+ 0.25f / (1.f + 1e-5f * FVector::DistSquared(Velocity, BoneData[Index].BoneVelocity));
		}
		return Score;
	}
}

FTransform UCorvainAnimationUtil::GetAnimBoneTransformAtTime(const UAnimSequence* AnimSequence, float SequenceTime, int32 BoneIndex, bool bInParentSpace, bool bIncludeRoot, bool bUseRawData)
{
	// The bone-to-track map is rebuilt on each call, so for several bones at one time the array
	// versions below do less work.
	return CorvainBoneSampling::FBoneSampler(AnimSequence, bUseRawData).Sample(BoneIndex, SequenceTime, bInParentSpace, bIncludeRoot);
}

FTransform UCorvainAnimationUtil::GetAnimBoneTransformAtTime(const UAnimSequence* AnimSequence, float SequenceTime, FName BoneName, bool bInParentSpace, bool bIncludeRoot)
{
	const CorvainBoneSampling::FBoneSampler Sampler(AnimSequence, false);
	return Sampler.Sample(Sampler.FindBone(BoneName), SequenceTime, bInParentSpace, bIncludeRoot);
}

TArray<FTransform> UCorvainAnimationUtil::GetAnimBoneTransformsAtTime(const UAnimSequence* AnimSequence, float SequenceTime, const TArray<int32>& BoneIndices, bool bInParentSpace, bool bUseRawData)
{
	TArray<FTransform> Transforms;
	CorvainBoneSampling::FBoneSampler Sampler(AnimSequence, bUseRawData);
	Sampler.SampleAll(BoneIndices, SequenceTime, bInParentSpace, Transforms);
	return Transforms;
}

TArray<FTransform> UCorvainAnimationUtil::GetAnimBoneTransformsAtTime(const UAnimSequence* AnimSequence, float SequenceTime, const TArray<FName>& BoneNames, bool bInParentSpace)
{
	CorvainBoneSampling::FBoneSampler Sampler(AnimSequence, false);
	CorvainBoneSampling::FPoseIndices Indices;
	for (const FName& BoneName : BoneNames)
	{
		// A name the skeleton lacks keeps its slot, so the results stay in step with BoneNames.
		Indices.Add(Sampler.FindBone(BoneName));
	}
	TArray<FTransform> Transforms;
	Sampler.SampleAll(Indices, SequenceTime, bInParentSpace, Transforms);
	return Transforms;
}

void UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float DeltaTime,
	float& OutTime, float& OutScore)
{
	using namespace CorvainBoneSampling;
	// Written as a negated comparison so that a NaN time step is refused as well.
	if (!CanMatch(AnimSequence, CharacterBoneData) || !(DeltaTime >= 1e-8f))
	{
		return;
	}
	const float Length = AnimSequence->GetPlayLength();
	FBoneSampler Sampler(AnimSequence, false);
	FPoseIndices Indices;
	FindTrackedBones(Sampler, CharacterBoneData, Indices);
	// The sequence loops: the first step's motion comes from the end.
	FPoseTransforms Previous;
	FPoseTransforms Pose;
	// For a length of 1 and a step of 0.25 this samples 0.75, and the search then visits 0, 0.25,
	// 0.5 and 0.75. The end itself is not visited.
	Sampler.SampleAll(Indices, Length - DeltaTime, false, Previous);
	// A negative time marks that nothing is chosen yet, so the first step is taken whatever its
	// score. The length check guarantees that there is a first step.
	float BestTime = -1.f;
	float BestScore = 0.f;
	// Times by step count, so that a small step still moves on where adding it would not.
	for (int32 Step = 0; static_cast<float>(Step) * DeltaTime < Length; ++Step)
	{
		const float Time = static_cast<float>(Step) * DeltaTime;
		Sampler.SampleAll(Indices, Time, false, Pose);
		const float Score = StepScore(CharacterBoneData, Pose, Previous, DeltaTime);
		// Strictly better only: the earliest of equal times stays.
		if (Score > BestScore || BestTime < 0.f)
		{
			BestScore = Score;
			BestTime = Time;
		}
		// This step's pose becomes the next one's Previous, so each time is sampled once. The
		// older pose left in Pose is cleared by the next SampleAll.
		Swap(Previous, Pose);
	}
	OutTime = BestTime;
	OutScore = BestScore;
}

float UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float DeltaTime)
{
	// A 0 returned here can also be a real match at the start; a caller that must tell the two
	// apart needs the version with a score.
	float Time = 0.f;
	float Score = 0.f;
	GetAnimTimeAndScoreMatchingBoneData(AnimSequence, CharacterBoneData, DeltaTime, Time, Score);
	return Time;
}

float UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float SampleTime)
{
	using namespace CorvainBoneSampling;
	if (!CanMatch(AnimSequence, CharacterBoneData))
	{
		return 0.f;
	}
	FBoneSampler Sampler(AnimSequence, false);
	FPoseIndices Indices;
	FindTrackedBones(Sampler, CharacterBoneData, Indices);
	FPoseTransforms Pose;
	Sampler.SampleAll(Indices, SampleTime, false, Pose);
	float Score = 0.f;
	for (int32 Index = 0; Index < CharacterBoneData.Num(); ++Index)
	{
		// Height weighs the same as the other axes and motion is not counted, so these scores
		// cannot be compared with those of the time search.
		Score += 1.f / (1.f + 1e-4f * FVector::DistSquared(Pose[Index].GetTranslation(), CharacterBoneData[Index].BoneLocation));
	}
	return Score;
}
