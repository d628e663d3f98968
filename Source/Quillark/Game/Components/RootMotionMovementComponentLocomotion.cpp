// Root-motion locomotion: picking, playing, looping and varying the locomotion montages, the
// root motion of the next frame and the foot-sliding reduction.
#include "Game/Components/RootMotionMovementComponent.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnimationUtil.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Animation/LocomotionAnimPickerBase.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"
#include "Game/Components/HealthComponent.h"

namespace RootMotionLocomotionImpl
{
	// Loop count for animations that should keep looping until another one replaces them. It also
	// reaches LocomotionAnimMaxLoops when variants are not shuffled, which puts the re-pick test
	// in TickRootLocomotion far out of reach.
	constexpr int32 EndlessLoops = 100000;

	// Never returns 0, because StartLocomotionAnim divides by the result; a null sequence or a
	// zero scale counts as 1.
	float RateScaleOf(const UAnimSequence* Sequence)
	{
		return Sequence != nullptr && Sequence->RateScale != 0.f ? Sequence->RateScale : 1.f;
	}

	// A copy into the arrays' storage already there: switching animations allocates nothing once
	// every entry has played.
	void CopyReusingStorage(FLocomotionAnim& To, const FLocomotionAnim& From)
	{
		// The two must be different objects: To's variants are emptied before From's are read.
		To.AnimSequence = From.AnimSequence;
		To.Variants.Reset();
		To.Variants.Append(From.Variants);
		// Taken out before Data is reset, as the reset would otherwise free the array's storage.
		// The reset itself returns any field not copied below to its default.
		TArray<ULocomotionSpecialCharacterInfo_Base*> SpecialInfo = MoveTemp(To.Data.SpecialInfo);
		To.Data = FLocomotionAnimData();
		SpecialInfo.Reset();
		SpecialInfo.Append(From.Data.SpecialInfo);
		To.Data.AnimSequence = From.Data.AnimSequence;
		To.Data.StartInfo = From.Data.StartInfo;
		To.Data.EndInfo = From.Data.EndInfo;
		To.Data.AverageInfo = From.Data.AverageInfo;
		To.Data.AnimType = From.Data.AnimType;
		To.Data.AnimMovementType = From.Data.AnimMovementType;
		To.Data.SpecialInfo = MoveTemp(SpecialInfo);
		To.Settings = From.Settings;
	}

	// Extraction on for the length of a scope, then as it was.
	struct FScopedRootMotionExtraction
	{
		// StartLocomotionAnim may have left extraction off for the sequence. The flag sits on the
		// sequence itself, which others can read, so it has to go back once the offset is
		// measured.
		explicit FScopedRootMotionExtraction(UAnimSequence* InSequence)
			: Sequence(InSequence)
			, bWas(InSequence != nullptr && InSequence->bEnableRootMotion)
		{
			if (Sequence != nullptr)
			{
				Sequence->bEnableRootMotion = true;
			}
		}
		~FScopedRootMotionExtraction()
		{
			if (Sequence != nullptr)
			{
				Sequence->bEnableRootMotion = bWas;
			}
		}
		UAnimSequence* Sequence;
		bool bWas;
	};
}

// Maps a draw of 0 to 32767 onto 0 to NumVariants, where 0 stands for the main sequence and i for
// Variants[i - 1]. With two variants, 10922 gives 0.99997 and so 0, 16384 gives 1.5 and so 1, and
// 30000 gives 2.7 and so 2.
int32 URootMotionMovementComponent::GetVariantIndexForRandom(int32 Random, int32 NumVariants)
{
	// The top draw, 32767, would give n + 1: it stays the last variant.
	return FMath::Clamp(static_cast<int32>(static_cast<float>(Random) * (NumVariants + 1) / 32767.f), 0, NumVariants);
}

bool URootMotionMovementComponent::CanRunLocomotion() const
{
	if (!IsValid(Owner) || !IsValid(CharacterAnimInstance) || !IsValid(LocomotionAnimCollection) || IsDeltaCorrecting())
	{
		return false;
	}
	// Needs exactly AllowAll: a character with even one kind of control withheld gets no
	// locomotion animation.
	return Owner->GetHealthComponent()->IsAlive() && Owner->GetAnimationMessagingComponent()->GetControlFlags() == ECharacterControlFlags::AllowAll;
}

// One frame of locomotion: sample the bones, ask for the best animation, then keep, re-pick or
// replace the running montage, and finally derive the root motion and the foot correction from
// whichever instance is now current.
void URootMotionMovementComponent::TickRootLocomotion(float DeltaTime)
{
	using namespace RootMotionLocomotionImpl;
	if (!CanRunLocomotion())
	{
		StopCurrentRootLocomotionAnim(0.2f);
		return;
	}
	// Must come before the query and the start, since both the variant choice and the start time
	// are matched against this frame's bone places and velocities.
	UpdateTrackedLocomotionBones(DeltaTime);
	FAnimMontageInstance* Instance = GetCurrentLocomotionMontageInstance();
	// An instance that is already blending out is not active, so the same animation can be started
	// afresh over it.
	const bool bActive = Instance != nullptr && Instance->IsActive();
	float PlayRate = 1.f;
	const FLocomotionAnim* Query = QueryLocomotionAnim(DeltaTime, bActive, PlayRate);
	if (Query != nullptr && Query->AnimSequence != nullptr && Query->GetEffectiveType() != ELocomotionAnimType::Invalid)
	{
		// Compares the main sequences, not the variant that is playing: a loop running its second
		// variant still counts as the same animation and is not restarted.
		const bool bSame = bActive && Query->AnimSequence == CurrentLocomotionAnim.AnimSequence;
		// These are the settings of the animation now playing, not of the queried one: the running
		// animation decides whether, and after what time, it may be cut short.
		const FLocomotionAnimSettings& Settings = CurrentLocomotionAnim.Settings;
		if (bSame)
		{
			Instance->SetPlayRate(PlayRate);
			const float Length = IsValid(RootLocomotionAnimSequence) ? RootLocomotionAnimSequence->GetPlayLength() : 0.f;
			// Asks for a new pick one frame before the last counted loop begins. With a 1.2 s
			// sequence, 2 loops and a 0.02 s frame that is at 1.2 * 1 - 0.02 = 1.18 s. Only loops
			// with variants are tested, as only they set LocomotionAnimMaxLoops.
			if (CurrentLocomotionAnim.GetEffectiveType() == ELocomotionAnimType::Loop && CurrentLocomotionAnim.Variants.Num() > 0
				&& Instance->GetPosition() >= Length * (LocomotionAnimMaxLoops - 1) - DeltaTime)
			{
				// Its loops are up: the next frame picks again (and may pick another variant).
				RootLocomotionMontage = nullptr;
			}
		}
		else if (!bActive || (Settings.bCanBeInterrupted && Instance->GetPosition() > Settings.AllowInterruptAfterTime))
		{
			// Returns the old instance when nothing could be started, so the root motion below
			// then follows the montage that was already running.
			Instance = StartLocomotionAnim(*Query, PlayRate, DeltaTime, Instance);
		}
		UpdateNextFrameRootMotion(Instance, DeltaTime);
	}
	ReduceFootSliding(DeltaTime);
}

const FLocomotionAnim* URootMotionMovementComponent::QueryLocomotionAnim(float DeltaTime, bool bActive, float& OutPlayRate)
{
	const FCorvainCharacterLocomotionData& Data = Owner->GetLocomotionData();
	if (IsValid(LocomotionAnimPicker))
	{
		// Kept in a member because the caller gets a pointer into it; the next query overwrites
		// it.
		PickerAnswer = LocomotionAnimPicker->GetLocomotionAnimFromCollection(DeltaTime, LocomotionAnimCollection, Data);
		OutPlayRate = PickerAnswer.PlayRate;
		return &PickerAnswer.LocomotionAnim;
	}
	static const FLocomotionAnim NoAnim;
	// The current animation is passed on only while its montage is active. After a re-pick or a
	// stop the collection sees an empty one and chooses without regard to what played before.
	return LocomotionAnimCollection->FindBestLocomotionAnim(Data, bActive ? CurrentLocomotionAnim : NoAnim, OutPlayRate);
}

FAnimMontageInstance* URootMotionMovementComponent::StartLocomotionAnim(const FLocomotionAnim& Anim, float PlayRate, float DeltaTime, FAnimMontageInstance* Previous)
{
	using namespace RootMotionLocomotionImpl;
	// Read before CurrentLocomotionAnim is overwritten below, while it still describes the
	// outgoing animation. Entering or leaving a transition both use the transition blend.
	const bool bTransition = Anim.GetEffectiveType() == ELocomotionAnimType::Transition || CurrentLocomotionAnim.GetEffectiveType() == ELocomotionAnimType::Transition;
	const float BlendIn = bTransition ? LocomotionAnimTransitionBlend : LocomotionAnimLoopBlend;
	const float BlendOut = Anim.Settings.bOverrideBlendOutTime ? Anim.Settings.BlendOutTimeOverride : BlendIn;
	float StartTime = 0.f;
	int32 Loops = 1;
	UAnimSequence* Sequence = ChooseLocomotionSequence(Anim, DeltaTime, StartTime, Loops);
	if (Sequence == nullptr)
	{
		return Previous;
	}
	Sequence->bForceRootLock = true;
	// Set on the sequence itself, so it holds for every montage that plays it until the next
	// start. The root lock keeps the mesh from drifting off its component when extraction is off.
	Sequence->bEnableRootMotion = AnimMatchesCondition(Anim, AllowLocationDeltaForAnims) || AnimMatchesCondition(Anim, AllowRotationDeltaForAnims);
	CopyReusingStorage(CurrentLocomotionAnim, Anim);
	RootLocomotionAnimSequence = Sequence;
	const float Rate = PlayRate * LocomotionAnimSpeedVariance;
	// The start time counts in the sequence's own seconds, the montage position in seconds after
	// its rate scale: 0.6 s into a sequence with a scale of 1.5 is montage position 0.4.
	const float StartPosition = StartTime / RateScaleOf(Sequence);
	RootLocomotionMontage = FindOrCreateMontage(Sequence, BlendIn, BlendOut, Rate, Loops, StartPosition);
	if (!IsValid(RootLocomotionMontage))
	{
		return Previous;
	}
	// Rate and start are given again here because a cached montage was made with older ones. The
	// last argument stops the other montages of the group; while they blend out, two instances
	// share the slot, which is how GetFootSlidingReductionForce recognises a transition.
	CharacterAnimInstance->Montage_Play(RootLocomotionMontage, Rate, EMontagePlayReturnType::MontageLength, StartPosition, true);
	if (CurrentLocomotionAnim.GetEffectiveType() == ELocomotionAnimType::Transition)
	{
		// Seconds before the end at which the blend-out begins: 0.5 with a blend of 0.2 s gives
		// 0.1. A negative value makes the engine use the blend-out time itself.
		RootLocomotionMontage->BlendOutTriggerTime = LocomotionAnimTransitionTriggerTimePercentage >= 0.f ? LocomotionAnimTransitionTriggerTimePercentage * BlendOut : -1.f;
	}
	RootLocomotionMontage->BlendInOption = LocomotionAnimBlendType;
	RootLocomotionMontage->BlendOutOption = LocomotionAnimBlendType;
	// Montage_Play returns only a length, so the new instance has to be looked up.
	return CharacterAnimInstance->GetActiveInstanceForMontage(RootLocomotionMontage);
}

// Picks the sequence, its start time and its loop count. Transitions take the best opening pose,
// plain loops their only sequence, and loops with variants the best match or a random draw.
UAnimSequence* URootMotionMovementComponent::ChooseLocomotionSequence(const FLocomotionAnim& Anim, float DeltaTime, float& OutStartTime, int32& OutLoops)
{
	using namespace RootMotionLocomotionImpl;
	const int32 NumVariants = Anim.Variants.Num();
	const auto SequenceAt = [&Anim](int32 Index) { return Index == 0 ? Anim.AnimSequence : Anim.Variants[Index - 1]; };
	if (Anim.GetEffectiveType() == ELocomotionAnimType::Transition)
	{
		UAnimSequence* Best = Anim.AnimSequence;
		// A transition has to play from its start, so only its opening pose is scored. The
		// comparison is strict, so on a tie the earlier candidate stays: 0.7 for the main sequence
		// and 0.7 and 0.9 for two variants picks the second variant.
		float BestScore = UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Best, TrackedLocomotionBoneData, DeltaTime);
		for (int32 Index = 1; Index <= NumVariants; ++Index)
		{
			const float Score = UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(SequenceAt(Index), TrackedLocomotionBoneData, DeltaTime);
			if (Score > BestScore)
			{
				Best = SequenceAt(Index);
				BestScore = Score;
			}
		}
		OutLoops = 1;
		OutStartTime = 0.f;
		return Best;
	}
	// Enters the loop at the time that best fits the tracked bones, so the legs carry on from
	// their present pose.
	const auto MatchedStart = [&](UAnimSequence* Sequence)
	{ return Anim.Settings.bAlwaysStartFromBeginning ? 0.f : UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(Sequence, TrackedLocomotionBoneData, DeltaTime); };
	if (NumVariants == 0)
	{
		OutLoops = EndlessLoops;
		OutStartTime = MatchedStart(Anim.AnimSequence);
		return Anim.AnimSequence;
	}
	UAnimSequence* Chosen = Anim.AnimSequence;
	if (Anim.Settings.bPoseMatchVariants)
	{
		float BestScore = -UE_BIG_NUMBER;
		bool bAny = false;
		for (int32 Index = 0; Index <= NumVariants; ++Index)
		{
			float Time = 0.f;
			float Score = -UE_BIG_NUMBER;
			UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(SequenceAt(Index), TrackedLocomotionBoneData, DeltaTime, Time, Score);
			// The first candidate is taken whatever its score, so the sequence and its start time
			// are always set together.
			if (!bAny || Score > BestScore)
			{
				Chosen = SequenceAt(Index);
				BestScore = Score;
				OutStartTime = Time;
				bAny = true;
			}
		}
	}
	else
	{
		Chosen = SequenceAt(GetVariantIndexForRandom(FMath::Rand(), NumVariants));
		OutStartTime = MatchedStart(Chosen);
	}
	OutLoops = Anim.Settings.bShuffleVariants ? 2 : EndlessLoops;
	const float Length = IsValid(Chosen) ? Chosen->GetPlayLength() : 0.f;
	// A start in the second half does not count as a loop. In a 1.2 s sequence with 2 loops, a
	// start at 0.9 s gives 3, and the re-pick comes near 2.4 s instead of only about 0.3 s after
	// the start; a start at 0.3 s keeps 2.
	LocomotionAnimMaxLoops = OutStartTime > Length * 0.5f ? OutLoops + 1 : OutLoops;
	return Chosen;
}

UAnimMontage* URootMotionMovementComponent::FindOrCreateMontage(UAnimSequence* Sequence, float BlendIn, float BlendOut, float PlayRate, int32 Loops, float StartTime)
{
	// One montage per sequence, whichever animation entry asked for it.
	UAnimMontage** Cached = CachedMontages.Find(Sequence);
	if (Cached != nullptr && IsValid(*Cached))
	{
		// A reused montage keeps the blends and loops it was made with.
		return *Cached;
	}
	UAnimMontage* Montage = UAnimMontage::CreateSlotAnimationAsDynamicMontage(Sequence, LocomotionAnimSlotName, BlendIn, BlendOut, PlayRate, Loops, -1.f, StartTime);
	if (Montage != nullptr)
	{
		// Replaces an entry whose montage is no longer valid. A failed creation is not stored, so
		// the next call tries again.
		CachedMontages.Add(Sequence, Montage);
	}
	return Montage;
}

void URootMotionMovementComponent::UpdateNextFrameRootMotion(const FAnimMontageInstance* Instance, float DeltaTime)
{
	using namespace RootMotionLocomotionImpl;
	if (Instance == nullptr)
	{
		return;
	}
	FScopedRootMotionExtraction Extraction(RootLocomotionAnimSequence);
	// Looks ahead from the current position to where one more frame would bring it, so movement
	// can use the result before the pose gets there.
	LocomotionRootDeltaForFrame = GetRootMotionOffset(Instance->Montage, Instance->GetPosition(), Instance->GetPosition() + DeltaTime, true);
	const float Length = LocomotionRootDeltaForFrame.LocationDelta.Size();
	LocomotionSuggestedMovementDir = Length > 1e-8f ? LocomotionRootDeltaForFrame.LocationDelta / Length : FVector::ZeroVector;
	// A delta 6 units long over 0.02 s suggests 300 units a second; a zero frame time gives 0
	// instead of a division by zero.
	LocomotionSuggestedMovementSpeed = DeltaTime > 0.f ? Length / DeltaTime : 0.f;
}

void URootMotionMovementComponent::ReduceFootSliding(float DeltaTime)
{
	UCorvainMovementComponent* Movement = Cast<UCorvainMovementComponent>(CharacterMovement);
	if (!bReduceTransitionFootSliding || GetCurrentLocomotionMontageInstance() == nullptr || Movement == nullptr || !Movement->IsMovingOnGround())
	{
		return;
	}
	FVector Force;
	bool bMid = false;
	GetFootSlidingReductionForce(DeltaTime, Force, bMid);
	// The correction builds up gently during a transition and fades three times as fast outside
	// it. With a smoothing of 5 and a 0.016 s frame, alpha is 0.08 or 0.24. The clamp keeps a long
	// frame from overshooting the target.
	const float Alpha = FMath::Clamp((bMid ? 1.f : 3.f) * DeltaTime * FootSlidingReductionSmoothing, 0.f, 1.f);
	LocomotionFootSlidingReductionForce += (Force - LocomotionFootSlidingReductionForce) * Alpha;
	// Applied outside transitions as well, where the target is zero, so the push eases out instead
	// of ending at once.
	Movement->ApplyDirectMovementVelocity(LocomotionFootSlidingReductionForce);
}

void URootMotionMovementComponent::UpdateTrackedLocomotionBones(float DeltaTime)
{
	const USkeletalMeshComponent* Mesh = IsValid(Owner) ? Owner->GetMesh() : nullptr;
	// A frame time near zero would blow up the velocity division below.
	if (Mesh == nullptr || DeltaTime < 1e-8f)
	{
		return;
	}
	for (int32 Index = 0; Index < TrackedLocomotionBones.Num(); ++Index)
	{
		const FVector Location = Mesh->GetBoneLocation(TrackedLocomotionBones[Index], EBoneSpaces::ComponentSpace);
		if (TrackedLocomotionBoneData.IsValidIndex(Index))
		{
			FTrackedCharacterBoneData& Entry = TrackedLocomotionBoneData[Index];
			// Must precede the new location, since it needs the old one: 2 units in 0.02 s is 100
			// units a second.
			Entry.BoneVelocity = (Location - Entry.BoneLocation) / DeltaTime;
			Entry.BoneLocation = Location;
		}
		else
		{
			// The data runs parallel to the bone list by index. A bone seen for the first time has
			// no earlier place to compare with, so it starts with zero velocity.
			TrackedLocomotionBoneData.Add(FTrackedCharacterBoneData{TrackedLocomotionBones[Index], Location, FVector::ZeroVector});
		}
	}
}

void URootMotionMovementComponent::GetFootSlidingReductionForce(float DeltaTime, FVector& OutForce, bool& bIsMidTransition)
{
	OutForce = FVector::ZeroVector;
	bIsMidTransition = false;
	const UCorvainCharacterAnimEffectTracker* Tracker = IsValid(Owner) ? Owner->GetAnimEffectTracker() : nullptr;
	const USkeletalMeshComponent* Mesh = IsValid(Owner) ? Owner->GetMesh() : nullptr;
	if (Tracker == nullptr || Mesh == nullptr || !IsValid(CharacterAnimInstance))
	{
		return;
	}
	int32 Blending = 0;
	for (const TSharedPtr<FAnimMontageInstance>& Instance : CharacterAnimInstance->GetMontageInstances())
	{
		const UAnimMontage* Montage = Instance->Montage;
		// Counts the montages whose first track plays in the locomotion slot; more than one means
		// an old and a new animation are blending.
		Blending += IsValid(Montage) && Montage->SlotAnimTracks.Num() > 0 && Montage->SlotAnimTracks[0].SlotName == LocomotionAnimSlotName ? 1 : 0;
	}
	if (Blending <= 1 || Tracker->GetNumGroundedLegs() == 0)
	{
		return;
	}
	bIsMidTransition = true;
	const FAnimMontageInstance* Current = GetCurrentLocomotionMontageInstance();
	// The root motion of the frame just played, unlike the look-ahead of
	// UpdateNextFrameRootMotion, because the leg velocities it is set against are measured ones.
	const FVector Root = Current != nullptr ? GetRootMotionOffset(Current->Montage, Current->GetPosition() - DeltaTime, Current->GetPosition(), true).LocationDelta : FVector::ZeroVector;
	const FTransform& MeshToWorld = Mesh->GetComponentTransform();
	const bool bRootMoves = FMath::Abs(Root.X) > 10.f || FMath::Abs(Root.Y) > 10.f || FMath::Abs(Root.Z) > 10.f;
	const FVector RootFlat = Root.GetSafeNormal2D(1e-8f);
	const FTrackedCharacterLimb* Chosen = nullptr;
	float ChosenScore = 0.f;
	for (const FTrackedCharacterLimb& Leg : Tracker->GetTrackedLegs())
	{
		if (!Leg.bIsGrounded)
		{
			continue;
		}
		// Moving: the leg whose motion runs most against the root's; standing: the stillest.
		const float Score = bRootMoves ? FVector::DotProduct(MeshToWorld.TransformVector(Leg.RelativeVelocity.GetSafeNormal2D(1e-8f)), RootFlat)
									   : FMath::Square(Leg.RelativeVelocity.X) + FMath::Square(Leg.RelativeVelocity.Y);
		// The lowest score wins in both cases. Moving, dot products of -0.8 and 0.3 choose the
		// first leg; standing, flat velocities of (3, 4) and (1, 2) score 25 and 5 and choose the
		// second.
		if (Chosen == nullptr || Score < ChosenScore)
		{
			Chosen = &Leg;
			ChosenScore = Score;
		}
	}
	if (Chosen != nullptr)
	{
		// The planted foot's own motion, reversed and turned into world space: moving the body
		// this way holds the foot in place. Z is dropped, so the push never lifts or lowers the
		// character.
		const FVector Back = MeshToWorld.TransformVector(-Chosen->RelativeVelocity);
		OutForce = Current != nullptr ? FVector(Back.X - Root.X, Back.Y - Root.Y, 0.f) : FVector(Back.X, Back.Y, 0.f);
	}
}
