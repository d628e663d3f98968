/*
 * Tilts a platform by summed curves under a fade, and keeps a client's copy in step with the
 * host's. Start seeds the curves and turns the tick on; each tick updates the fade, samples the
 * curves, then either bobs the component or moves the owning actor. The host writes the Synced
 * members after moving, while on a client the OnRep handlers and the move itself filter them into
 * the Good members. Both sides must skip the same unusable curves, because the replicated curve
 * values are matched by position alone.
 */
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"

#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "MathUtil.h"
#include "Net/UnrealNetwork.h"
#include "ZRNActorActivatorComponent.h"

namespace
{
// A curve that can be sampled: one with keys spanning some time. An empty range would never
// advance nor wrap.
bool GetUsableRange(const FJudgeBossPlatformOscillationCurveData& Entry, float& OutMin, float& OutMax)
{
	if (!IsValid(Entry.Curve))
	{
		return false;
	}
	Entry.Curve->GetTimeRange(OutMin, OutMax);
	// The strict comparison also keeps the period in WrapIntoRange above zero.
	return OutMax > OutMin;
}

float WrapIntoRange(float Time, float Min, float Max)
{
	if (!FMath::IsFinite(Time))
	{
		return Min;
	}
	if (Time <= Max)
	{
		// Only the upper end wraps; a time below Min passes through unchanged.
		return Time;
	}
	// Whole periods off, as many as it takes, landing in (Min, Max].
	const float Period = Max - Min;
	// For a range of 1 to 4, time 11 leaves 1 and lands on 2. Time 10 leaves 0 and lands on 4, the
	// end of the range, not its start.
	const float Into = FMath::Fmod(Time - Min, Period);
	return Min + (Into > 0.f ? Into : Period);
}
}

UJudgeBossPlatformOscillationComponent::UJudgeBossPlatformOscillationComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UJudgeBossPlatformOscillationComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UJudgeBossPlatformOscillationComponent, SyncedCurveParams);
	DOREPLIFETIME(UJudgeBossPlatformOscillationComponent, SyncedVerticalSpeed);
	DOREPLIFETIME(UJudgeBossPlatformOscillationComponent, SyncedLocation);
	DOREPLIFETIME(UJudgeBossPlatformOscillationComponent, SyncedLocationUpdateTime);
	DOREPLIFETIME(UJudgeBossPlatformOscillationComponent, SyncedYaw);
}

void UJudgeBossPlatformOscillationComponent::BeginPlay()
{
	Super::BeginPlay();
	const AActor* Owner = GetOwner();
	ActorActivator = Owner != nullptr ? Owner->FindComponentByClass<UZRNActorActivatorComponent>() : nullptr;
	if (ActorActivator != nullptr)
	{
		ActorActivator->OnCameIntoView.AddDynamic(this, &UJudgeBossPlatformOscillationComponent::OnCameIntoView);
	}
}

void UJudgeBossPlatformOscillationComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(ActorActivator))
	{
		// Pairs with the binding in BeginPlay. The activator can be gone first, hence the check.
		ActorActivator->OnCameIntoView.RemoveDynamic(this, &UJudgeBossPlatformOscillationComponent::OnCameIntoView);
	}
	Super::EndPlay(EndPlayReason);
}

void UJudgeBossPlatformOscillationComponent::OnCameIntoView(UZRNActorActivatorComponent* Activator)
{
	UpdateTickInterval();
}

bool UJudgeBossPlatformOscillationComponent::IsAuthoritySide() const
{
	const UWorld* World = GetWorld();
	return World == nullptr || !IsValid(World) || World->GetNetMode() != NM_Client;
}

void UJudgeBossPlatformOscillationComponent::Start()
{
	// A repeated call must not draw new phases, which would make the rocking jump. A start during
	// the fade-out gets past this and continues from the current Alpha.
	if (Active)
	{
		return;
	}
	TimeSinceStart = 0.f;
	SetComponentTickEnabled(true);
	InitCurveParams();
	Active = true;
	if (IsAuthoritySide())
	{
		SendSyncedLocation();
	}
}

void UJudgeBossPlatformOscillationComponent::AddDesiredLocationOffset(const FVector& NewOffset)
{
	// Calls add up until MoveActor applies the sum and clears it.
	ExternalDesiredLocationOffset += NewOffset;
}

// The host draws each curve's start time and rate and publishes them as pairs; a client reads the
// pairs back in the same order.
void UJudgeBossPlatformOscillationComponent::InitCurveParams()
{
	const bool bAuthority = IsAuthoritySide();
	if (bAuthority)
	{
		SyncedCurveParams.Reset(Curves.Num() * 2);
	}
	int32 Usable = 0;
	for (FJudgeBossPlatformOscillationCurveData& Entry : Curves)
	{
		float MinTime = 0.f;
		float MaxTime = 0.f;
		if (!GetUsableRange(Entry, MinTime, MaxTime))
		{
			continue;
		}
		if (bAuthority)
		{
			Entry.CurrentTime = FMath::FRandRange(MinTime, MaxTime);
			// The two limits may be entered in either order. A range of 10 crossed in 4 seconds
			// gives a rate of 2.5.
			const float Pass = FMath::FRandRange(FMath::Min(Entry.MinRndTime, Entry.MaxRndTime), FMath::Max(Entry.MinRndTime, Entry.MaxRndTime));
			// A pass of no time has no rate: the curve holds still.
			Entry.TimeRate = Pass > 0.f ? FMath::Abs(MaxTime - MinTime) / Pass : 0.f;
			SyncedCurveParams.Add(Entry.CurrentTime);
			SyncedCurveParams.Add(Entry.TimeRate);
		}
		else if (SyncedCurveParams.IsValidIndex(2 * Usable + 1))
		{
			// The pair's place counts usable curves only: the second usable curve reads elements 2
			// and 3, however many were skipped before it.
			const float Time = SyncedCurveParams[2 * Usable];
			const float Rate = SyncedCurveParams[2 * Usable + 1];
			if (FMath::IsFinite(Time) && FMath::IsFinite(Rate))
			{
				Entry.CurrentTime = Time;
				Entry.TimeRate = Rate;
			}
		}
		// Counted even when a client had no values to take, so later curves still find their own
		// pair.
		++Usable;
	}
}

void UJudgeBossPlatformOscillationComponent::OnRep_SyncedCurveParams()
{
	if (!IsAuthoritySide())
	{
		// The values may arrive after a client's Start, so they are applied again here.
		InitCurveParams();
	}
}

void UJudgeBossPlatformOscillationComponent::OnRep_SyncedLocation()
{
	if (!SyncedLocation.ContainsNaN() && FMath::IsFinite(SyncedLocation.X) && FMath::IsFinite(SyncedLocation.Y) && FMath::IsFinite(SyncedLocation.Z))
	{
		GoodSyncedLocation = SyncedLocation;
	}
}

void UJudgeBossPlatformOscillationComponent::OnRep_SyncedLocationUpdateTime()
{
	const UWorld* World = GetWorld();
	if (IsAuthoritySide() || World == nullptr || !FMath::IsFinite(SyncedLocationUpdateTime))
	{
		return;
	}
	GoodSyncedLocationUpdateTime = SyncedLocationUpdateTime;
	// Holds the clock offset plus the delay of the update, so the smallest one seen is the closest
	// to the true offset. A stamp of 100 read at 105.2 gives 5.2; a later 5.0 replaces it.
	const float Difference = static_cast<float>(World->GetTimeSeconds()) - SyncedLocationUpdateTime;
	// The first test matters: measured against the unknown marker, any difference would look like
	// a jump.
	if (HasClientTimeOffset() && FMath::Abs(Difference - MinClientTimeOffset) > MaxClientTimeOffsetJump)
	{
		// A jump this large is no drift: estimate again from the next updates.
		MinClientTimeOffset = TNumericLimits<float>::Max();
		return;
	}
	MinClientTimeOffset = FMath::Min(MinClientTimeOffset, Difference);
}

void UJudgeBossPlatformOscillationComponent::SendSyncedLocation()
{
	const AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	// Location and time belong together, since a client extrapolates from this place by the time
	// passed since the stamp.
	SyncedLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const UWorld* World = GetWorld();
	SyncedLocationUpdateTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

void UJudgeBossPlatformOscillationComponent::UpdateTickInterval()
{
	float Distance = DistanceWithoutActivator;
	if (IsValid(ActorActivator))
	{
		if (!ActorActivator->IsInLocalPlayersView())
		{
			SetComponentTickInterval(TickIntervalNotInView);
			return;
		}
		Distance = FMath::Sqrt(ActorActivator->GetDistanceSqToLocalPlayer());
	}
	// The near end of the range maps to 0, which means a tick every frame.
	SetComponentTickInterval(UMathUtil::MapFloatRange(Distance, TickIntervalMinDistance, TickIntervalMaxDistance, 0.f, MaxTickIntervalInView));
}

void UJudgeBossPlatformOscillationComponent::UpdateFade(float DeltaTime)
{
	// A fade of no time is immediate.
	if (Active)
	{
		// With a fade of 2 seconds, a tick of 0.1 adds 0.05.
		Alpha = FadeInTime > 0.f ? FMath::Min(Alpha + DeltaTime / FadeInTime, 1.f) : 1.f;
		UpdateTickInterval();
		return;
	}
	Alpha = FadeOutTime > 0.f ? FMath::Max(Alpha - DeltaTime / FadeOutTime, 0.f) : 0.f;
	if (Alpha <= 0.f)
	{
		// The current tick still runs to its end with Alpha at 0, which takes the last of the tilt
		// off the platform.
		SetComponentTickEnabled(false);
	}
}

FRotator UJudgeBossPlatformOscillationComponent::SampleCurves(float DeltaTime)
{
	float PitchSum = 0.f;
	float RollSum = 0.f;
	for (FJudgeBossPlatformOscillationCurveData& Entry : Curves)
	{
		float MinTime = 0.f;
		float MaxTime = 0.f;
		if (!GetUsableRange(Entry, MinTime, MaxTime))
		{
			continue;
		}
		// Wrapped before sampling, as the advance below can run past the end of the range.
		Entry.CurrentTime = WrapIntoRange(Entry.CurrentTime, MinTime, MaxTime);
		(Entry.bPitchOrRoll ? PitchSum : RollSum) += Entry.Curve->GetFloatValue(Entry.CurrentTime);
		Entry.CurrentTime += DeltaTime * Entry.TimeRate;
	}
	// Curves on one axis add up without a limit: two at value 1 with an angle of 5 tilt by 10
	// degrees.
	return FRotator(Alpha * PitchSum * OscillationMaxAngle, 0.f, Alpha * RollSum * OscillationMaxAngle);
}

void UJudgeBossPlatformOscillationComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Comes first because the sampling and the bobbing both scale by Alpha.
	UpdateFade(DeltaTime);
	TimeSinceStart += DeltaTime;
	const FRotator Rocking = SampleCurves(DeltaTime);
	if (FMath::Abs(UpDownMaxMovement) > 1e-8f)
	{
		// Moves this component relative to its parent; the actor stays put and nothing is
		// published. At 0.1 radians a second a full bob takes about 63 seconds.
		SetRelativeLocationAndRotation(FVector(0.f, 0.f, FMath::Sin(UpDownSpeed * TimeSinceStart) * UpDownMaxMovement * Alpha), Rocking);
		return;
	}
	MoveActor(Rocking, DeltaTime);
}

void UJudgeBossPlatformOscillationComponent::MoveActor(const FRotator& Rocking, float DeltaTime)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	const bool bAuthority = IsAuthoritySide();
	// Adds only the change since the last tick, so rotation from elsewhere survives: a pitch going
	// from 2 to 3 adds 1.
	FRotator NewRotation = Owner->GetActorRotation() + (Rocking - LastRotation).GetNormalized();
	if (bAuthority)
	{
		SyncedYaw = NewRotation.Yaw;
	}
	else
	{
		GoodYaw = FMath::IsFinite(SyncedYaw) ? SyncedYaw : GoodYaw;
		NewRotation.Yaw = GoodYaw;
	}
	// A client does not use the requested offset; its location comes from the host's values.
	const FVector NewLocation = bAuthority ? Owner->GetActorLocation() + ExternalDesiredLocationOffset : GetClientLocation(*Owner, DeltaTime);
	Owner->SetActorLocationAndRotation(NewLocation, NewRotation, false, nullptr, ETeleportType::None);
	ExternalDesiredLocationOffset = FVector::ZeroVector;
	LastRotation = Rocking;
	if (bAuthority)
	{
		// Must follow the move, so the stamp belongs to the new location.
		SendSyncedLocation();
	}
}

FVector UJudgeBossPlatformOscillationComponent::GetClientLocation(const AActor& Owner, float DeltaTime)
{
	GoodVerticalSpeed = FMath::IsFinite(SyncedVerticalSpeed) ? SyncedVerticalSpeed : GoodVerticalSpeed;
	const float Speed = GoodVerticalSpeed;
	const FVector Location = Owner.GetActorLocation();
	const float PredictedZ = Location.Z + Speed * DeltaTime;
	float Elapsed = DeltaTime;
	const UWorld* World = GetWorld();
	if (bUseClientTimeDifferenceTracking && HasClientTimeOffset() && World != nullptr)
	{
		// Seconds since the host took the location, in client time: at 105.3, with stamp 100 and
		// offset 5, that is 0.3. Without an estimate, one tick's time stands in.
		Elapsed = static_cast<float>(World->GetTimeSeconds()) - (GoodSyncedLocationUpdateTime + MinClientTimeOffset);
	}
	const FVector Target(GoodSyncedLocation.X, GoodSyncedLocation.Y, GoodSyncedLocation.Z + Speed * Elapsed);
	// Too far off to blend, so the copy jumps.
	if (FVector::DistSquared(FVector(Location.X, Location.Y, PredictedZ), Target) >= SnapDistanceSquared)
	{
		return Target;
	}
	// Half-blend toward the host's extrapolated height; the reference never holds the copy back
	// against its motion (taking the higher of the two while sinking left it at half the speed, so a
	// sinking platform drifted ever further above the host's until the snap).
	const float Reference = Speed >= 0.f ? FMath::Max(Target.Z, Location.Z) : FMath::Min(Target.Z, Location.Z);
	// X and Y come straight from the host. Sinking at 100 for 0.1 seconds from 500 predicts 490;
	// with a target of 480 the result is 485.
	return FVector(Target.X, Target.Y, (Reference + PredictedZ) * 0.5f);
}
