#include "CorvainAnimationUtil.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/ReferenceSkeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Characters/CorvainCharacter.h"

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time)
{
	return IsValid(Animation) ? Animation->EvaluateCurveData(CurveName, Time) : 0.f;
}

UAnimSequenceBase* UCorvainAnimationUtil::GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime)
{
	if (AnimMontage == nullptr || !AnimMontage->SlotAnimTracks.IsValidIndex(MontageTrack))
	{
		return nullptr;
	}
	float SequenceTime = 0.f;
	UAnimSequence* Sequence = AnimMontage->SlotAnimTracks[MontageTrack].GetAnimationData(MontageTime, SequenceTime);
	if (Sequence != nullptr)
	{
		OutSequenceTime = SequenceTime;
	}
	return Sequence;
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
	if (FMath::Abs(FMath::Abs(Rotation.Yaw) - 180.f) > 1.f)
	{
		return Rotation;
	}
	// A half turn could be either way round: the way the early frames turn settles it.
	for (float Fraction = 0.35f; Fraction < 1.f; Fraction += 0.2f)
	{
		const float ProbeYaw = AnimSequence->ExtractRootMotionFromRange(0.f, Length * Fraction).Rotator().GetNormalized().Yaw;
		if (FMath::Abs(ProbeYaw) > 1.f && FMath::Abs(ProbeYaw) < 179.f)
		{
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
	FTransform Result = Skeleton.GetRefBonePose(BoneIndex);
	if (bInParentSpace || BoneIndex == 0)
	{
		return Result;
	}
	// Child first; bounded by the bone count, so a malformed parent chain cannot loop.
	int32 Parent = Skeleton.GetParentIndex(BoneIndex);
	for (int32 Depth = 0; Parent != INDEX_NONE && Depth < Skeleton.GetNum(); ++Depth)
	{
		if (Parent == 0 && !bIncludeRoot)
		{
			break;
		}
		Result = Result * Skeleton.GetRefBonePose(Parent);
		Parent = Parent == 0 ? INDEX_NONE : Skeleton.GetParentIndex(Parent);
	}
	return Result;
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
	return FRootMotionDelta(Anim->ExtractRootMotionFromTrackRange(StartTime, EndTime <= 0.f ? Anim->GetPlayLength() : EndTime));
}

void UCorvainAnimationUtil::GetAnimationNotifyEventsFromMontage(const UAnimMontage* AnimationMontage, TArray<FAnimNotifyEvent>& NotifyEvents)
{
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
	constexpr ECollisionChannel WallChannel = ECC_GameTraceChannel8;

	FVector MontageTranslation(const UAnimMontage* Montage, float Start, float End)
	{
		return Montage != nullptr ? Montage->ExtractRootMotionFromTrackRange(Start, End).GetTranslation() : FVector::ZeroVector;
	}

	FVector MeshScaleOf(const AActor& Actor)
	{
		const USkeletalMeshComponent* Mesh = Actor.FindComponentByClass<USkeletalMeshComponent>();
		return Mesh != nullptr ? Mesh->GetComponentScale() : FVector(1.f);
	}

	// The capsule as set (unscaled): a character's own, else the actor's first; 1 by 1 without.
	void CapsuleOf(const AActor& Actor, float& OutRadius, float& OutHalfHeight)
	{
		const ACharacter* Character = Cast<ACharacter>(&Actor);
		const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : Actor.FindComponentByClass<UCapsuleComponent>();
		OutRadius = Capsule != nullptr ? Capsule->GetUnscaledCapsuleRadius() : 1.f;
		OutHalfHeight = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() : 1.f;
	}

	// The actor whose motion is tested is no obstacle to itself.
	FCollisionQueryParams IgnoringContext(const AActor* ContextObject)
	{
		static const FName Tag(TEXT("AnimRootMotionQuery"));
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
	const float Length = Montage != nullptr ? Montage->SequenceLength : 0.f;
	const FCollisionShape Capsule = FCollisionShape::MakeCapsule(CapsuleRadius, CapsuleHalfHeight);
	const FCollisionQueryParams Params = IgnoringContext(ContextObject);
	FVector Current = StartingLocation;
	for (int32 Step = 0; Step < NumRaycasts; ++Step)
	{
		const float From = Step * Length / NumRaycasts;
		const float To = (Step + 1) * Length / NumRaycasts;
		const float End = To > 0.f ? To : (Montage != nullptr ? Montage->GetPlayLength() : 0.f);
		// Each step's motion in the starting frame: the root's own turning is not followed.
		const FVector Next = Current + StartingRotation.RotateVector(MontageTranslation(Montage, From, End) * MeshScale);
		FHitResult Hit;
		if (World->SweepSingleByChannel(Hit, Current, Next, FQuat::Identity, WallChannel, Capsule, Params) && Hit.bBlockingHit)
		{
			return false;
		}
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
	const FVector EndPoint = StartingLocation + StartingRotation.RotateVector(Translation * MeshScale);
	FHitResult Hit;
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

FCorvainIKLimbResult UCorvainAnimationUtil::CalculateIKResultForLimb(ACorvainCharacter* Character, FName LimbSocketName, const FCorvainIKQuerySettings& QuerySettings)
{
	FCorvainIKLimbResult Result;
	const USkeletalMeshComponent* Mesh = IsValid(Character) ? Character->GetMesh() : nullptr;
	UWorld* World = Mesh != nullptr ? Character->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return Result;
	}
	const float BaseZ = Mesh->GetComponentLocation().Z;
	const FTransform Socket = Mesh->GetSocketTransform(LimbSocketName);
	const FVector Location = Socket.GetLocation();
	FHitResult Hit;
	const bool bGround = World->SweepSingleByChannel(Hit, FVector(Location.X, Location.Y, BaseZ + QuerySettings.IKTraceOffsetUp), FVector(Location.X, Location.Y, BaseZ - QuerySettings.IKTraceOffsetDown),
							 FQuat::Identity, ECC_Visibility, FCollisionShape::MakeSphere(QuerySettings.SphereRadius))
		&& Hit.bBlockingHit && !Hit.bStartPenetrating;
	Result.SocketName = LimbSocketName;
	Result.VerticalOffset = bGround ? Hit.ImpactPoint.Z - BaseZ : 0.f;
	Result.SuggestedLocation = Location + FVector(0.f, 0.f, Result.VerticalOffset);
	Result.ImpactNormal = bGround ? Hit.ImpactNormal : FVector::UpVector;
	Result.SuggestedRotation = Socket.Rotator();
	if (QuerySettings.ResultTransformSpace == 0)
	{
		return Result;
	}
	const USceneComponent* Root = Character->GetRootComponent();
	const FTransform Space = QuerySettings.ResultTransformSpace == 1 ? (Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity) : Mesh->GetComponentTransform();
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
	float Lowest = 0.f;
	for (const FName& Socket : LimbSocketNames)
	{
		const FCorvainIKLimbResult& Limb = Query.Results.Add_GetRef(CalculateIKResultForLimb(Character, Socket, QuerySettings));
		Sum += Limb.VerticalOffset;
		Lowest = FMath::Min(Lowest, Limb.VerticalOffset);
	}
	float Offset = 0.f;
	if (QuerySettings.VerticalOffsetMode == ECorvainIKPelvisVerticalOffsetMode::AverageLimbOffsets)
	{
		Offset = Sum / LimbSocketNames.Num();
	}
	else if (QuerySettings.VerticalOffsetMode == ECorvainIKPelvisVerticalOffsetMode::LowestLimbOffset)
	{
		Offset = Lowest;
	}
	Query.SuggestedLocalCharacterOffset = FVector(0.f, 0.f, Offset);
	return Query;
}

namespace CorvainAnimationImpl
{
	// The most times one search looks at, whatever the frame time: a long sequence is sampled more coarsely.
	constexpr int32 MaxPoseSamples = 256;

	// How well the sequence's pose at Time matches the tracked bones: 1 / (1 + the mean squared
	// distance of the bones' locations plus that of their moves over one step), so higher is
	// better and a perfect match is 1. Velocities are compared as the way a bone goes in a step.
	// 0 when no tracked bone has a track in the sequence: nothing to match, every time alike.
	float PoseScoreAt(const UAnimSequence& Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float Time, float Step)
	{
		float Cost = 0.f;
		int32 Matched = 0;
		for (const FTrackedCharacterBoneData& Bone : BoneData)
		{
			FVector Location;
			FVector Earlier;
			if (!Sequence.EvaluateBoneLocation(Bone.BoneName, Time, Location) || !Sequence.EvaluateBoneLocation(Bone.BoneName, Time - Step, Earlier))
			{
				continue;
			}
			Cost += FVector::DistSquared(Location, Bone.BoneLocation) + FVector::DistSquared(Location - Earlier, Bone.BoneVelocity * Step);
			++Matched;
		}
		return Matched > 0 ? 1.f / (1.f + Cost / Matched) : 0.f;
	}
}

void UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime,
	float& OutTime, float& OutScore)
{
	using namespace CorvainAnimationImpl;
	if (!IsValid(Sequence) || BoneData.Num() == 0 || DeltaTime < 1e-8f)
	{
		return;
	}
	const float Length = Sequence->GetPlayLength();
	const float Step = FMath::Max(DeltaTime, Length / MaxPoseSamples);
	// The earliest of equally good times: a sequence without tracks for these bones starts at 0.
	float BestTime = 0.f;
	float BestScore = PoseScoreAt(*Sequence, BoneData, 0.f, DeltaTime);
	// A score of 0 means no bone to match (a match scores above 0): no time is better.
	for (float Time = Step; BestScore > 0.f && Time <= Length; Time += Step)
	{
		const float Score = PoseScoreAt(*Sequence, BoneData, Time, DeltaTime);
		if (Score > BestScore)
		{
			BestScore = Score;
			BestTime = Time;
		}
	}
	OutTime = BestTime;
	OutScore = BestScore;
}

float UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime)
{
	float Time = 0.f;
	float Score = 0.f;
	GetAnimTimeAndScoreMatchingBoneData(Sequence, BoneData, DeltaTime, Time, Score);
	return Time;
}

float UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float FrameTime)
{
	// The pose at FrameTime, its bones' moves taken over that same time (the frame that led there).
	return IsValid(Sequence) && BoneData.Num() > 0 ? CorvainAnimationImpl::PoseScoreAt(*Sequence, BoneData, FrameTime, FMath::Max(FrameTime, 1e-4f)) : 0.f;
}
