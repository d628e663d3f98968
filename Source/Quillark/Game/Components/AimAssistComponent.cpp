/*
 * Picks the target the player's aim is helped towards and the best one to lock on to.
 * UpdateAimAssistTargets clears the last result, puts each registered target through distance,
 * speed and angle tests and then a sight check, and scores those left. FinishUpdate compares the
 * outcome with the previous one, sends a local client's change to the server and keeps the
 * tracking time. With asynchronous checks on, sight comes from traces asked in one update and read
 * in the next, matched by handle. The server checks a client's choice against its own list and the
 * reach before storing it.
 */
#include "Game/Components/AimAssistComponent.h"

#include "CollisionQueryParams.h"
#include "EngineUtils.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogAimAssist, Log, All);

namespace AimAssistImpl
{
	const FName TraceTag(TEXT("AimAssistTrace"));
	constexpr ECollisionChannel SightChannel = ECC_GameTraceChannel4;
	// Room set aside up front to spare early reallocations; the list can grow past it.
	constexpr int32 ReservedTargets = 32;
	// How far beyond the assist's reach of its pawn the host still believes a client's choice.
	constexpr float ClientReachMargin = 1.1f;

	// An actor without a root, or no actor, gives the world origin instead of failing.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	FVector TargetVelocity(const AActor* Owner)
	{
		// Characters report their realized velocity and other actors the engine's. No owner counts
		// as standing still, which passes the speed test.
		if (const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Owner))
		{
			return Character->GetRealizedVelocity();
		}
		return Owner != nullptr ? Owner->GetVelocity() : FVector::ZeroVector;
	}

	// (Value - Start) / (Stop - Start), or the step at Stop when the two coincide.
	float Phase(float Value, float Start, float Stop)
	{
		// The result is not clamped here: a value outside Start and Stop gives less than 0 or more
		// than 1, and the callers clamp it. The threshold keeps out a division by 0 or nearly 0.
		if (FMath::Abs(Stop - Start) > 1e-8f)
		{
			return (Value - Start) / (Stop - Start);
		}
		return Stop <= Value ? 1.f : 0.f;
	}

	bool BlocksSight(const FHitResult& Hit, const AActor* Owner)
	{
		return Hit.bBlockingHit && Hit.GetActor() != Owner;
	}

	bool TraceSees(const TArray<FHitResult>& Hits, const AActor* Owner)
	{
		// The first blocking hit decides: the target's own actor means seen, another one hidden.
		// Hits that do not block are passed over, and with no blocking hit the line is free.
		for (const FHitResult& Hit : Hits)
		{
			if (Hit.bBlockingHit)
			{
				return Hit.GetActor() == Owner;
			}
		}
		return true;
	}
}

// What one update works with across its targets.
struct UAimAssistComponent::FUpdateContext
{
	UWorld* World = nullptr;
	const APlayerCharacter* Character = nullptr;
	float DeltaTime = 0.f;
	FCollisionQueryParams Params;
	FVector ViewLocation = FVector::ZeroVector;
	FRotator ViewRotation = FRotator::ZeroRotator;
	FVector Forward = FVector::ZeroVector;
	FVector PlayerLocation = FVector::ZeroVector;
	// The view's pitch and yaw as cosines and sines, for the angle to each target.
	float ViewCosPitch = 1.f;
	float ViewSinPitch = 0.f;
	float ViewCosYaw = 1.f;
	float ViewSinYaw = 0.f;
	float MaxDistance = 0.f;
	bool bAsync = true;
	// The place in LiveComponents of the target being evaluated.
	int32 Slot = 0;
	// Below 0, so that a target scoring exactly 0 can still be chosen.
	float BestScore = -1.f;
	float BestLockOnScore = -1.f;
	// The leader so far, with its points and centering; copied to the component's members once the
	// whole list has been evaluated.
	UAimAssistTargetComponent* Best = nullptr;
	FVector BestLinePoint = FVector::ZeroVector;
	FVector BestAimPoint = FVector::ZeroVector;
	float BestCentering = 0.f;
};

UAimAssistComponent::UAimAssistComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	SetIsReplicatedByDefault(true);
}

// Both constructors set the same defaults, so a change to one belongs in the other too.
// Replication has to be on for ServerApplyAimTarget to reach the server through this component.
UAimAssistComponent::UAimAssistComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	SetIsReplicatedByDefault(true);
}

void UAimAssistComponent::BeginPlay()
{
	Super::BeginPlay();
	LiveComponents.Reserve(AimAssistImpl::ReservedTargets);
	// Targets register themselves as they begin play; those already playing when this
	// controller arrives (a co-op client joining a running level) are taken in spawn order here,
	// so both machines' assists know the same targets.
	for (TActorIterator<AActor> It(GetWorld()); It; ++It)
	{
		TArray<UAimAssistTargetComponent*> Targets;
		It->GetComponents(Targets);
		for (UAimAssistTargetComponent* Target : Targets)
		{
			// A target that has already registered itself is not added twice, and one that has not
			// begun play is left to register when it does.
			if (Target->HasBegunPlay() && !LiveComponents.Contains(Target))
			{
				LiveComponents.Add(Target);
			}
		}
	}
	SetAimAssistStrength(AimAssistStrengthType);
}

void UAimAssistComponent::SetAimAssistStrength(ESettingStrengthType Strength)
{
	// The data check lets BeginPlay's call through: it passes the strength already set, at a time
	// when no data may have been picked yet.
	if (Strength == AimAssistStrengthType && AimAssistData != nullptr)
	{
		return;
	}
	UAimAssistData* Picked = nullptr;
	switch (Strength)
	{
	case ESettingStrengthType::Off: Picked = AimAssistDataOff; break;
	case ESettingStrengthType::Low: Picked = AimAssistDataLow; break;
	case ESettingStrengthType::Medium: Picked = AimAssistDataMedium; break;
	case ESettingStrengthType::High: Picked = AimAssistDataHigh; break;
	default: return;
	}
	// A strength without an asset leaves the previous data and strength in force, so the two stay
	// a matching pair.
	if (Picked == nullptr)
	{
		return;
	}
	AimAssistData = Picked;
	AimAssistStrengthType = Strength;
	CurrentMagnetismStrength = Picked->MagnetismStrengthIdle;
}

void UAimAssistComponent::RegisterAimAssistTarget(UAimAssistTargetComponent* Component)
{
	LiveComponents.Add(Component);
}

void UAimAssistComponent::UnregisterAimAssistTarget(UAimAssistTargetComponent* Component)
{
	// Later targets move up a place, so the slots carried by traces under way can be out of date;
	// OnSightTraceAnswered allows for that.
	LiveComponents.Remove(Component);
}

AActor* UAimAssistComponent::GetAimAssistTarget() const
{
	return IsValid(AimAssistTargetComponent) ? AimAssistTargetComponent->GetOwner() : nullptr;
}

void UAimAssistComponent::GetViewPoint(const APlayerCharacter& Character, FVector& OutLocation, FRotator& OutRotation)
{
	if (AimAssistTweakables::UseCameraData.Get())
	{
		Character.GetCameraTransform(OutLocation, OutRotation);
		return;
	}
	// The location has to be filled in first, because the aim rotation is asked for at that very
	// point.
	OutLocation = Character.GetAimingTraceStartLocation();
	OutRotation = Character.GetAimDirRotAtPosition(OutLocation);
}

float UAimAssistComponent::RotationAngleDegrees(const FRotator& Delta)
{
	// The clamp keeps rounding from handing Acos a value just above 1, which would give NaN. A W
	// of 0.7071 gives twice 45, so 90 degrees.
	const float W = FMath::Clamp(Delta.Quaternion().W, -1.f, 1.f);
	return FMath::Abs(FMath::RadiansToDegrees(2.f * FMath::Acos(W)));
}

/*
 * RotationAngleDegrees of (ToTarget.Rotation() - ViewRotation).GetNormalized(), without its
 * arc tangents, sines and remainders: with no roll on either side the delta's quaternion has
 * W = cos(dPitch / 2) * cos(dYaw / 2), and each half-angle cosine follows from the cosine of the
 * whole angle (both deltas lie within half a turn, so the half-angle cosines are not negative),
 * which the two directions' components give directly. A rolled view takes the long way.
 */
float UAimAssistComponent::ViewAngleDegrees(const FVector& ToTarget, const FUpdateContext& Context)
{
	if (Context.ViewRotation.Roll != 0.f)
	{
		return RotationAngleDegrees((ToTarget.Rotation() - Context.ViewRotation).GetNormalized());
	}
	const float Flat = FMath::Sqrt(ToTarget.X * ToTarget.X + ToTarget.Y * ToTarget.Y);
	const float Length = FMath::Sqrt(Flat * Flat + ToTarget.Z * ToTarget.Z);
	// A direction without a horizontal part has yaw 0, and one of no length pitch 0 as well.
	const float CosYaw = Flat > 0.f ? ToTarget.X / Flat : 1.f;
	const float SinYaw = Flat > 0.f ? ToTarget.Y / Flat : 0.f;
	const float CosPitch = Length > 0.f ? Flat / Length : 1.f;
	const float SinPitch = Length > 0.f ? ToTarget.Z / Length : 0.f;
	// The cosine of a difference from the cosines and sines of both angles: a target at yaw 90
	// seen from a view at yaw 30 gives 0 * 0.866 + 1 * 0.5 = 0.5, the cosine of 60.
	const float CosDeltaYaw = CosYaw * Context.ViewCosYaw + SinYaw * Context.ViewSinYaw;
	const float CosDeltaPitch = CosPitch * Context.ViewCosPitch + SinPitch * Context.ViewSinPitch;
	// The half-angle step: a cosine of 0.5 gives the root of 0.75, or 0.866, the cosine of 30.
	// With equal pitch the last line doubles that back to 60 degrees. The floor of 0 keeps
	// rounding from producing the root of a negative number.
	const float HalfYaw = FMath::Sqrt(FMath::Max(0.f, 0.5f * (1.f + CosDeltaYaw)));
	const float HalfPitch = FMath::Sqrt(FMath::Max(0.f, 0.5f * (1.f + CosDeltaPitch)));
	return FMath::RadiansToDegrees(2.f * FMath::Acos(FMath::Clamp(HalfPitch * HalfYaw, -1.f, 1.f)));
}

void UAimAssistComponent::UpdateAimAssistTargets(float DeltaTime, const APlayerCharacter* Character)
{
	// Without a character nothing is touched: the last choice and its change flags stay.
	if (!IsValid(Character))
	{
		return;
	}
	// Remembered before the members are cleared, since FinishUpdate finds changes by comparing old
	// with new.
	UAimAssistTargetComponent* PreviousTarget = AimAssistTargetComponent;
	ULockOnTargetComponent* PreviousLockOn = MainLockOnTarget;
	FUpdateContext Context;
	GetViewPoint(*Character, Context.ViewLocation, Context.ViewRotation);
	Context.bAsync = AimAssistTweakables::AsyncLosCheck.Get();
	LockOnCandidates.Reset();
	AimAssistTargetComponent = nullptr;
	MainLockOnTarget = nullptr;
	Context.World = GetWorld();
	if (!IsValid(Context.World))
	{
		// The update still has to be finished: the choice has been cleared, and a local client
		// that loses its target this way tells the server.
		FinishUpdate(DeltaTime, *Character, PreviousTarget, PreviousLockOn);
		return;
	}
	Context.Character = Character;
	Context.DeltaTime = DeltaTime;
	// Traces use simple collision and ignore the player's own character, which would otherwise
	// stand at the start of the line.
	Context.Params = FCollisionQueryParams(AimAssistImpl::TraceTag, false, Character);
	Context.Params.bReturnFaceIndex = false;
	Context.Params.bReturnPhysicalMaterial = false;
	Context.PlayerLocation = AimAssistImpl::RootLocation(Character);
	Context.Forward = Context.ViewRotation.Vector();
	// Worked out once per update, because ViewAngleDegrees needs them for each target it measures.
	FMath::SinCos(&Context.ViewSinPitch, &Context.ViewCosPitch, FMath::DegreesToRadians(Context.ViewRotation.Pitch));
	FMath::SinCos(&Context.ViewSinYaw, &Context.ViewCosYaw, FMath::DegreesToRadians(Context.ViewRotation.Yaw));
	Context.MaxDistance = AimAssistTweakables::MaxDistanceAimAssist.Get();
	if (!SightTraceAnswered.IsBound())
	{
		SightTraceAnswered.BindUObject(this, &UAimAssistComponent::OnSightTraceAnswered);
	}
	// Goes by index because the position travels with the trace request as its slot. Invalid
	// entries are skipped but stay in the list.
	for (int32 Index = 0; Index < LiveComponents.Num(); ++Index)
	{
		if (UAimAssistTargetComponent* Target = LiveComponents[Index]; IsValid(Target))
		{
			Context.Slot = Index;
			EvaluateTarget(*Target, Context);
		}
	}
	if (IsValid(Context.Best))
	{
		AimAssistTargetComponent = Context.Best;
		AimLinePoint = Context.BestLinePoint;
		AimTargetPoint = Context.BestAimPoint;
		TargetCentering = Context.BestCentering;
	}
	else
	{
		// Only the centering is cleared; AimLinePoint and AimTargetPoint keep their last values
		// and mean something only while a target is set.
		TargetCentering = 0.f;
	}
	FinishUpdate(DeltaTime, *Character, PreviousTarget, PreviousLockOn);
}

void UAimAssistComponent::EvaluateTarget(UAimAssistTargetComponent& Target, FUpdateContext& Context)
{
	using namespace AimAssistTweakables;
	// Done before the first test, so that the timer also runs on for targets rejected below.
	Target.UpdateOverrideTimer(Context.DeltaTime);
	const bool bOwnLine = Target.MaxAssistDistanceOverride > 0.f;
	// A positive override replaces the general maximum in both directions: 3000 against a maximum
	// of 2000 has the target tested and scored over 3000.
	const float Reach = bOwnLine ? Target.MaxAssistDistanceOverride : Context.MaxDistance;
	const FVector LineEnd = Context.ViewLocation + Context.Forward * Reach;
	const float MaxDistanceSquared = Reach * Reach;
	const FVector TargetLocation = Target.GetComponentLocation();
	// The reach is measured from the player, while the aim line and the distance score start at
	// the view.
	const float DistanceSquared = FVector::DistSquared(TargetLocation, Context.PlayerLocation);
	ULockOnTargetComponent* LockOn = Cast<ULockOnTargetComponent>(&Target);
	const bool bLockOnCandidate = LockOn != nullptr && LockOn->bIsLockOnAllowed;
	// A tweakable left at 0 means no override, and the target's own margin counts.
	const float InnerMargin = OverridesTargetEdgeMarginInner.Get() != 0.f ? OverridesTargetEdgeMarginInner.Get() : Target.EdgeMarginInWorldInner;
	const float EdgeMargin = OverridesTargetEdgeMargin.Get() != 0.f ? OverridesTargetEdgeMargin.Get() : Target.EdgeMarginInWorld;

	// The tests in order of cost: most targets fall at the first ones. Written as "not within" so
	// that a NaN anywhere rejects the target.
	const AActor* Owner = Target.GetOwner();
	const float MaxVelocity = OverridesTargetMaxVelocity.Get() > 0.f ? OverridesTargetMaxVelocity.Get() : Target.MaxVelocityForAimAssist;
	if (!(DistanceSquared <= MaxDistanceSquared) || !Target.IsAimAssistable() || !(AimAssistImpl::TargetVelocity(Owner).SizeSquared() <= MaxVelocity * MaxVelocity))
	{
		// Forgets the earlier request, so that a target passing the tests again later is not
		// judged by an answer from before the gap.
		Target.bAsyncTraceRequested = false;
		return;
	}
	FVector OnLine;
	FVector OnAxis;
	// Finds the nearest pair of points on the view line, cut off at Reach, and the target's axis.
	// The gap between them is what the edge margin limits.
	Target.GetClosestPointsOfLineAndAxis(Context.ViewLocation, LineEnd, OnLine, OnAxis);
	const float LineDistance = FVector::Dist(OnLine, OnAxis);
	const FVector ToOwner = AimAssistImpl::RootLocation(Owner) - Context.PlayerLocation;
	if (!(LineDistance <= EdgeMargin) || !(ViewAngleDegrees(ToOwner, Context) <= MaxTargetDeltaAngle.Get()))
	{
		Target.bAsyncTraceRequested = false;
		return;
	}

	// These values stand when the capsule way is off and the target has no valid body: the aim
	// point is then the component's own location.
	FVector LinePoint = FVector::ZeroVector;
	FVector AimPoint = TargetLocation;
	if (UseNewAACapsule.Get())
	{
		LinePoint = OnLine;
		AimPoint = UAimAssistTargetComponent::CapsulePointFacing(OnLine, OnAxis, InnerMargin);
	}
	else if (IsValid(Target.AssistBody))
	{
		// Unlike the line to LineEnd, this one has no end. If the body gives no closest point, the
		// aim falls back to the component's location.
		LinePoint = FMath::ClosestPointOnInfiniteLine(Context.ViewLocation, Context.ViewLocation + Context.Forward, TargetLocation);
		if (!Target.GetClosestPointOnBody(LinePoint, AimPoint))
		{
			AimPoint = TargetLocation;
		}
	}
	// Comes last because traces cost the most. The request flag is left alone on failure: an
	// asynchronous check has just asked anew, and the next update reads that answer.
	if (!HasLineOfSight(Target, AimPoint, Context))
	{
		return;
	}
	// Gives 1 up to the inner margin and 0 at the edge: margins of 10 and 50 with a line distance
	// of 20 make a phase of 0.25 and a centering of 0.75.
	const float Centering = 1.f - FMath::Clamp(AimAssistImpl::Phase(LineDistance, InnerMargin, EdgeMargin), 0.f, 1.f);
	// A reach of 0 leaves only a target at the player itself, and no distance to score it by.
	const float DistanceRatio = MaxDistanceSquared > 0.f ? FVector::DistSquared(AimPoint, Context.ViewLocation) / MaxDistanceSquared : 1.f;
	// The ratio is one of squares, so the factor falls slowly at first: at half the reach it is
	// still 1 - 0.25 = 0.75.
	const float DistanceFactor = 1.f - FMath::Clamp(DistanceRatio, 0.f, 1.f);
	// Time already spent as the chosen target counts too; with a positive weight this keeps the
	// choice from flickering between two targets that score nearly the same.
	const float Tracking = FMath::Clamp(AimAssistImpl::Phase(Target.TrackedDuration, TrackingStart.Get(), TrackingStop.Get()), 0.f, 1.f);
	const float Score = DistanceFactor * WeightDistance.Get() + Centering * WeightDirection.Get() + Tracking * WeightTracking.Get();
	if (bLockOnCandidate)
	{
		// Normalised so that a difference of 350 degrees reads as -10 and falls on the proper
		// side; GetSecondaryLockOnTarget goes by the sign of the yaw.
		const FRotator Delta = (ToOwner.Rotation() - Context.ViewRotation).GetNormalized();
		LockOnCandidates.Add({Delta.Yaw, Score, LockOn});
		if (Score > Context.BestLockOnScore)
		{
			Context.BestLockOnScore = Score;
			MainLockOnTarget = LockOn;
		}
	}
	// The comparison is strict, so on a tie the target earlier in the list stays. A lock-on target
	// competes here as well and can end up as both results.
	if (Score > Context.BestScore)
	{
		Context.BestScore = Score;
		Context.Best = &Target;
		Context.BestLinePoint = LinePoint;
		Context.BestAimPoint = AimPoint;
		Context.BestCentering = Centering;
	}
}

bool UAimAssistComponent::HasLineOfSight(UAimAssistTargetComponent& Target, const FVector& AimPoint, FUpdateContext& Context) const
{
	if (!Context.bAsync)
	{
		// Cleared so that a switch to asynchronous checks starts with a new request rather than an
		// old answer.
		Target.bAsyncTraceRequested = false;
		return HasLineOfSightToTarget(Context.World, &Target, Context.ViewLocation, AimPoint, Context.Params);
	}
	bool bHasData = false;
	// Without data a target counts as unseen, so unless the tweakable below asks for a synchronous
	// trace, a newly eligible target waits for the next update.
	bool bSight = Target.bAsyncTraceRequested && HasLineOfSightToTargetAsync(Context.World, &Target, bHasData);
	if (!bHasData && AimAssistTweakables::UseSyncLosCheckIfNoAsyncData.Get())
	{
		bSight = HasLineOfSightToTarget(Context.World, &Target, Context.ViewLocation, AimPoint, Context.Params);
	}
	// Asked now, answered at the end of the frame: the choice always rests on last update's sight.
	// The target's place in the list travels with the request, to find it again cheaply.
	const uint32 Slot = static_cast<uint32>(Context.Slot);
	Target.AimPointTraceHandle = Context.World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Context.ViewLocation, AimPoint, AimAssistImpl::SightChannel, Context.Params, FCollisionResponseParams::DefaultResponseParam, &SightTraceAnswered, Slot);
	Target.CenterTraceHandle = Context.World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Context.ViewLocation, Target.GetComponentLocation(), AimAssistImpl::SightChannel, Context.Params, FCollisionResponseParams::DefaultResponseParam, &SightTraceAnswered, Slot);
	Target.bAsyncTraceRequested = true;
	return bSight;
}

bool UAimAssistComponent::HasLineOfSightToTarget(const UWorld* World, const UAimAssistTargetComponent* Target, const FVector& Start, const FVector& End, FCollisionQueryParams& Params) const
{
	const AActor* Owner = Target->GetOwner();
	FHitResult Hit;
	// The aim point is tried first and the component's centre only when that line is blocked. One
	// free line is enough, so a target half behind cover still counts as seen.
	if (!World->LineTraceSingleByChannel(Hit, Start, End, AimAssistImpl::SightChannel, Params) || !AimAssistImpl::BlocksSight(Hit, Owner))
	{
		return true;
	}
	Hit = FHitResult();
	return !World->LineTraceSingleByChannel(Hit, Start, Target->GetComponentLocation(), AimAssistImpl::SightChannel, Params) || !AimAssistImpl::BlocksSight(Hit, Owner);
}

bool UAimAssistComponent::HasLineOfSightToTargetAsync(UWorld* World, const UAimAssistTargetComponent* Target, bool& bOutHasData) const
{
	bOutHasData = false;
	if (!IsValid(World) || !IsValid(Target))
	{
		return false;
	}
	// Both traces of the last request answered, and that request made in the last frame (a
	// handle stays valid for the frame that asked it and the next).
	if (Target->AnsweredAimPointTrace != Target->AimPointTraceHandle || Target->AnsweredCenterTrace != Target->CenterTraceHandle
		|| !World->IsTraceHandleValid(Target->AimPointTraceHandle, false))
	{
		return false;
	}
	// Set apart from the result, so the caller can tell a hidden target from a missing answer;
	// only the latter leads to its synchronous trace.
	bOutHasData = true;
	return Target->bAimPointInSight || Target->bCenterInSight;
}

void UAimAssistComponent::OnSightTraceAnswered(const FTraceHandle& Handle, FTraceDatum& Datum)
{
	const auto Asked = [&Handle](const UAimAssistTargetComponent* Target)
	{
		return IsValid(Target) && (Target->AimPointTraceHandle == Handle || Target->CenterTraceHandle == Handle);
	};
	// The slot is only a hint: the entry found there must also hold this handle before it is used.
	const int32 Slot = static_cast<int32>(Datum.UserData);
	UAimAssistTargetComponent* Target = LiveComponents.IsValidIndex(Slot) && Asked(LiveComponents[Slot]) ? LiveComponents[Slot] : nullptr;
	if (Target == nullptr)
	{
		// The list changed since the request.
		UAimAssistTargetComponent* const* Found = LiveComponents.FindByPredicate(Asked);
		// No listed target holds this handle any more: it has left the list or asked again since,
		// so the answer is dropped.
		if (Found == nullptr)
		{
			return;
		}
		Target = *Found;
	}
	const bool bSees = AimAssistImpl::TraceSees(Datum.OutHits, Target->GetOwner());
	if (Target->AimPointTraceHandle == Handle)
	{
		// Storing the handle records which request was answered. HasLineOfSightToTargetAsync uses
		// the results only when both stored handles equal the latest ones asked.
		Target->AnsweredAimPointTrace = Handle;
		Target->bAimPointInSight = bSees;
	}
	else
	{
		Target->AnsweredCenterTrace = Handle;
		Target->bCenterInSight = bSees;
	}
}

void UAimAssistComponent::FinishUpdate(float DeltaTime, const APlayerCharacter& Character, UAimAssistTargetComponent* PreviousTarget, ULockOnTargetComponent* PreviousLockOn)
{
	bMainLockOnTargetChanged = PreviousLockOn != MainLockOnTarget;
	bAimAssistTargetChanged = PreviousTarget != AimAssistTargetComponent;
	// Sent only on a change, and a lost target goes out as null.
	if (Character.IsLocalClient() && (bMainLockOnTargetChanged || bAimAssistTargetChanged))
	{
		ServerApplyAimTarget(AimAssistTargetComponent, MainLockOnTarget);
	}
	if (bAimAssistTargetChanged)
	{
		if (IsValid(PreviousTarget))
		{
			// The former target loses its tracking time at once, while the new one begins to gain
			// time with the next update that keeps it.
			PreviousTarget->TrackedDuration = 0.f;
		}
	}
	else if (IsValid(AimAssistTargetComponent))
	{
		AimAssistTargetComponent->TrackedDuration += DeltaTime;
	}
}

ULockOnTargetComponent* UAimAssistComponent::GetBestLockOnTarget(ULockOnTargetComponent* IllegalTarget) const
{
	// The last argument switches the side test off, so the direction passed here has no effect.
	return GetSecondaryLockOnTarget(false, IllegalTarget, false);
}

ULockOnTargetComponent* UAimAssistComponent::GetSecondaryLockOnTarget(bool DirRight, ULockOnTargetComponent* IllegalTarget) const
{
	return GetSecondaryLockOnTarget(DirRight, IllegalTarget, true);
}

ULockOnTargetComponent* UAimAssistComponent::GetSecondaryLockOnTarget(bool DirRight, ULockOnTargetComponent* IllegalTarget, bool bBySide) const
{
	ULockOnTargetComponent* Result = nullptr;
	float BestScore = -1.f;
	const float WantedSign = DirRight ? 1.f : -1.f;
	for (const FLockOnCandidate& Candidate : LockOnCandidates)
	{
		ULockOnTargetComponent* Target = Candidate.Target.Get();
		// The candidates date from the last update, so a target may have gone since. Sign gives 0
		// for one exactly ahead, which therefore matches neither side.
		if (Target == nullptr || Target == IllegalTarget || (bBySide && FMath::Sign(Candidate.DeltaYaw) != WantedSign))
		{
			continue;
		}
		if (Candidate.Score > BestScore)
		{
			BestScore = Candidate.Score;
			Result = Target;
		}
	}
	return Result;
}

void UAimAssistComponent::ServerApplyAimTarget_Implementation(UAimAssistTargetComponent* NewAimAssistTargetComponent, ULockOnTargetComponent* NewMainLockOnTarget)
{
	// Each argument is judged on its own, and a refused one becomes no target instead of leaving
	// the former one in place.
	UAimAssistTargetComponent* NewTarget = AcceptsClientTarget(NewAimAssistTargetComponent, TEXT("aim target")) ? NewAimAssistTargetComponent : nullptr;
	ULockOnTargetComponent* NewLockOn = AcceptsClientTarget(NewMainLockOnTarget, TEXT("lock-on target")) ? NewMainLockOnTarget : nullptr;
	bAimAssistTargetChanged = NewTarget != AimAssistTargetComponent;
	bMainLockOnTargetChanged = NewLockOn != MainLockOnTarget;
	AimAssistTargetComponent = NewTarget;
	MainLockOnTarget = NewLockOn;
}

/*
 * A client can only have chosen a target its assist lists (the host's copy of its assist lists
 * the same ones) and that lay within the assist's reach of its pawn: the target's own distance
 * override or the assist's maximum distance, with a margin for the pawn's movement since.
 */
bool UAimAssistComponent::AcceptsClientTarget(const UAimAssistTargetComponent* Target, const TCHAR* Argument)
{
	if (Target == nullptr)
	{
		// No target is a valid choice; a client reports the loss of one this way.
		return true;
	}
	if (!IsValid(Target) || !LiveComponents.Contains(Target))
	{
		LogRefusedTarget(FString::Printf(TEXT("%s %s is not a target of this assist"), Argument, *GetNameSafe(Target)));
		return false;
	}
	const AController* Controller = Cast<AController>(GetOwner());
	const APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	// An override of 2000 accepts a target up to 2200 from the pawn's root. A caller without a
	// valid pawn is refused, as there is nothing to measure from.
	const float Reach = (Target->MaxAssistDistanceOverride > 0.f ? Target->MaxAssistDistanceOverride : AimAssistTweakables::MaxDistanceAimAssist.Get()) * AimAssistImpl::ClientReachMargin;
	if (!IsValid(Pawn) || FVector::DistSquared(AimAssistImpl::RootLocation(Pawn), Target->GetComponentLocation()) > Reach * Reach)
	{
		LogRefusedTarget(FString::Printf(TEXT("%s %s is beyond the assist's reach of the caller's pawn"), Argument, *Target->GetName()));
		return false;
	}
	return true;
}

// Limited by real time, so that a client repeating refused calls does not fill the log.
void UAimAssistComponent::LogRefusedTarget(const FString& Why)
{
	UE_LOG_RATE_LIMITED(RefusedTargetWarning, UGameplayStatics::GetRealTimeSeconds(this), LogAimAssist, TEXT("%s refused ServerApplyAimTarget: %s"), *GetFullName(), *Why);
}
