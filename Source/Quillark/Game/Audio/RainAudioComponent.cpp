/*
 * Surrounds an origin with rain emitters, one at the centre and two rings around it, each with the
 * sound of the surface its rain falls on. While enabled, each tick reads the rain amount, rebuilds
 * the emitters if their configured number changed, and then either moves them or stops those that
 * were started. Surfaces are traced in turn, one emitter a tick, except that an emitter about to
 * start traces at once. RainStates and TraceIndex carry this state between ticks.
 */
#include "Game/Audio/RainAudioComponent.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "EnvironmentManager.h"
#include "Game/Audio/RainAudioTweakables.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	using namespace RainAudioTweakables;

	// The project's surface trace channel.
	constexpr ECollisionChannel RainTraceChannel = ECC_GameTraceChannel4;
	const TCHAR* const RainAmountParameter = TEXT("Weather_Rain_amount");
	const TCHAR* const MaterialSwitchGroup = TEXT("Material");
	const TCHAR* const PlayerSuitSwitch = TEXT("PlayerSuit");
	// The centre emitter never sits lower than this above the origin: the rain falls on the suit.
	constexpr float SuitHeight = 100.f;
	// Above the surface hit.
	constexpr float SurfaceClearance = 2.f;

	// The factor of a per-frame smoothing at 60 frames a second, for a frame of DeltaTime.
	float SmoothingStep(float Smoothing, float DeltaTime)
	{
		// With a smoothing of 0.9, a frame at 60 per second covers 0.1 of the gap and one at 30
		// covers 1 - 0.81 = 0.19, the same as two short ones.
		return 1.f - FMath::Pow(Smoothing, DeltaTime * 60.f);
	}
}

URainAudioComponent::URainAudioComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
}

void URainAudioComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	// The owner need not be the character itself, so the chain of owners is followed up to the
	// first character; without one, Player is not set here.
	for (AActor* Owner = GetOwner(); Owner != nullptr; Owner = Owner->GetOwner())
	{
		if (ACharacter* Character = Cast<ACharacter>(Owner))
		{
			Player = Character->GetRootComponent();
			break;
		}
	}
	EnvironmentController = UEnvironmentControllerComponent::GetEnvironmentController(this);
	SetupEmitters();
}

void URainAudioComponent::SetupEmitters()
{
	for (FRainState& State : RainStates)
	{
		if (IsValid(State.Playback))
		{
			State.Playback->Stop();
			State.Playback->DestroyComponent();
			State.Playback = nullptr;
		}
	}
	RainStates.Reset();
	AActor* Owner = GetOwner();
	if (!EnableRainAudioComponent || Owner == nullptr)
	{
		return;
	}
	const int32 Inner = Held(EmitterCountInner);
	const int32 Outer = Held(EmitterCountOuter);
	const FVector Up = FVector::UpVector;
	FVector InnerDirection = FVector::ForwardVector;
	FVector OuterDirection = FVector::ForwardVector.RotateAngleAxis(float(Held(EmitterOffsetAngleOuter)), Up);
	const float InnerStep = 360.f / float(FMath::Max(Inner, 1));
	const float OuterStep = 360.f / float(FMath::Max(Outer, 1));
	// Index 0 is the centre, 1 to Inner the inner ring and the rest the outer one; TickEmitter
	// relies on this order. With 4 inner and 6 outer, 11 emitters are made and the rings are
	// spaced 90 and 60 degrees apart.
	for (int32 Index = 0; Index < Inner + Outer + 1; ++Index)
	{
		UAkComponent* Emitter = NewObject<UAkComponent>(Owner, MakeUniqueObjectName(Owner, UAkComponent::StaticClass(), TEXT("RainEmitter")));
		if (IsValid(Emitter))
		{
			Emitter->RegisterComponent();
			Emitter->AttachToComponent(Owner->GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
			Emitter->SetUsingAbsoluteLocation(true);
			Emitter->SetUsingAbsoluteRotation(true);
			Emitter->SetUsingAbsoluteScale(true);
			Emitter->SetStopWhenOwnerDestroyed(true);
		}
		// An entry is added even if the emitter is not valid: the tick compares this count with
		// the configured one and would otherwise rebuild each time.
		FRainState& State = RainStates.AddDefaulted_GetRef();
		State.Playback = Emitter;
		if (Index == 0)
		{
			if (IsValid(Emitter))
			{
				Emitter->SetWorldLocation(FVector::ZeroVector);
			}
			continue;
		}
		const bool bInner = Index <= Inner;
		FVector& Direction = bInner ? InnerDirection : OuterDirection;
		// Only a start: the first tick places it.
		if (IsValid(Emitter))
		{
			Emitter->SetWorldLocation(Direction * Held(bInner ? EmitterDistanceInner : EmitterDistanceOuter));
		}
		State.Direction = Direction;
		Direction = Direction.RotateAngleAxis(bInner ? InnerStep : OuterStep, Up);
	}
	TraceIndex = 0;
}

FVector URainAudioComponent::GetOriginForEmitters() const
{
	const FVector Base = IsValid(Player) ? Player->GetComponentLocation() : FVector::ZeroVector;
	const float Factor = Held(PlayerListenerOriginFactor);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	const UAkComponent* Listener = Device != nullptr ? Device->GetSpatialAudioListener() : nullptr;
	if (Factor > 0.f && Listener != nullptr)
	{
		return Base + (Listener->GetComponentLocation() - Base) * Factor;
	}
	return Base;
}

bool URainAudioComponent::TraceRainDrop(const FVector& Start, FRainDropResult& Result) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	// The line starts above the point so that a roof over it is met before the ground. With a
	// RaycastHeight of 500 and a start at 100 it runs from 600 down to -400.
	const FVector Half(0.f, 0.f, Held(RaycastHeight));
	FCollisionQueryParams Params(TEXT("Trace_GetRainDropSurface"), TraceComplex, GetOwner());
	Params.bReturnPhysicalMaterial = true;
	FHitResult Hit;
	if (!World->LineTraceSingleByChannel(Hit, Start + Half, Start - Half, RainTraceChannel, Params) || !Hit.bBlockingHit)
	{
		return false;
	}
	Result.Location = Hit.ImpactPoint;
	Result.PhysicalSurface = UGameplayStatics::GetSurfaceType(Hit);
	return true;
}

float URainAudioComponent::GetRainAmount() const
{
	float Rain = Held(ForceRainAudioIntensity);
	if (!(Rain > 0.f) && IsValid(EnvironmentController))
	{
		const UEnvironmentRainDataAsset* Asset = EnvironmentController->GetCurrentRainAsset();
		// The strength the environment blends to; a broken value is no rain.
		const float FromAsset = Asset != nullptr ? Asset->RainParticleIntensity : 0.f;
		Rain = FMath::IsFinite(FromAsset) ? FromAsset : 0.f;
	}
	return Rain;
}

void URainAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!EnableRainAudioComponent)
	{
		if (RainStates.Num() > 0)
		{
			SetupEmitters();
		}
		return;
	}
	const float Rain = GetRainAmount();
	const bool bRaining = Rain > 0.f;
	if (Held(EmitterCountInner) + Held(EmitterCountOuter) + 1 != RainStates.Num())
	{
		SetupEmitters();
	}
	// Sent only on a change, zero included, and ahead of the emitter loop so that sounds starting
	// there already have the right amount.
	if (Rain != LastRainAmount)
	{
		UAkGameplayStatics::SetRTPCValue(nullptr, Rain * 100.f, 0, nullptr, RainAmountParameter);
		LastRainAmount = Rain;
	}
	const FVector Origin = GetOriginForEmitters();
	for (int32 Index = 0; Index < RainStates.Num(); ++Index)
	{
		FRainState& State = RainStates[Index];
		UAkComponent* Emitter = State.Playback;
		if (!IsValid(Emitter))
		{
			continue;
		}
		if (bRaining)
		{
			TickEmitter(Index, Origin, DeltaTime);
		}
		else if (State.bRainStarted)
		{
			Emitter->PostAkEvent(StopRainEvent);
			Emitter->SetOcclusionRefreshInterval(0.f);
			State.bRainStarted = false;
		}
	}
	if (bRaining && RainStates.Num() > 0)
	{
		TraceIndex = (TraceIndex + 1) % RainStates.Num();
	}
}

void URainAudioComponent::TickEmitter(int32 Index, const FVector& Origin, float DeltaTime)
{
	FRainState& State = RainStates[Index];
	UAkComponent* Emitter = State.Playback;
	Emitter->EnsureRegisteredWithWwise();
	const bool bInner = Index <= Held(EmitterCountInner);
	const FVector Planned = Origin + State.Direction * Held(bInner ? EmitterDistanceInner : EmitterDistanceOuter);
	const float Floor = Planned.Z + SuitHeight;
	const float MaxHeight = Held(EmitterMaxHeight);
	float X = Planned.X;
	float Y = Planned.Y;
	if (!State.bRainStarted || Index == TraceIndex)
	{
		FRainDropResult Drop;
		uint8 Surface = SurfaceType_Default;
		if (TraceRainDrop(Planned, Drop))
		{
			X = Drop.Location.X;
			Y = Drop.Location.Y;
			float Height = Drop.Location.Z;
			// A hit lies at most RaycastHeight from the planned height, so a larger limit needs no
			// clamp. With a limit of 300, a planned height of 100 and a hit at 700, the height
			// becomes 400 and the target 402.
			if (MaxHeight < Held(RaycastHeight) && FMath::Abs(Height - Planned.Z) > MaxHeight)
			{
				Height = Planned.Z + (Height > Planned.Z ? MaxHeight : -MaxHeight);
			}
			State.TargetHeight = Height + SurfaceClearance;
			Surface = Drop.PhysicalSurface;
		}
		else
		{
			State.TargetHeight = Planned.Z;
		}
		// Decides whether the centre rain lands on the player or on a cover above. At a planned
		// height of 0, ground at -90 gives -88, which is raised to 100 with the suit as surface; a
		// roof at 300 gives 302 and keeps its own surface.
		if (Index == 0 && State.TargetHeight <= Floor)
		{
			State.TargetHeight = Floor;
			Surface = PlayerSuitSurface;
		}
		SetSurface(State, Surface);
	}
	const FVector Current = Emitter->GetComponentLocation();
	if (Index == 0 && State.PhysicalSurface == PlayerSuitSurface)
	{
		// A suit target follows the origin on each tick, since the height from the last trace
		// would lag behind until the centre's next turn.
		State.TargetHeight = Floor;
		X = Planned.X;
		Y = Planned.Y;
	}
	else if (Index >= 1)
	{
		const float Grid = Held(EmitterGridSnap);
		if (Grid > 0.f)
		{
			// Rounds to the nearest grid point: with a grid of 50, 120 becomes 100 and 130 becomes
			// 150. Snapping before the smoothing lets the emitter glide from point to point.
			X = FMath::FloorToFloat((X + Grid / 2.f) / Grid) * Grid;
			Y = FMath::FloorToFloat((Y + Grid / 2.f) / Grid) * Grid;
		}
		const float Follow = Held(EmitterFollowSmoothing);
		if (Follow > 0.f)
		{
			const float Step = SmoothingStep(Follow, DeltaTime);
			X = Current.X + (X - Current.X) * Step;
			Y = Current.Y + (Y - Current.Y) * Step;
		}
	}
	const float HeightSmoothing = Held(EmitterHeightSmoothing);
	const float Z = HeightSmoothing > 0.f ? Current.Z + (State.TargetHeight - Current.Z) * SmoothingStep(HeightSmoothing, DeltaTime) : State.TargetHeight;
	Emitter->SetWorldLocation(FVector(X, Y, Z));
	const float Occlusion = Held(OcclusionRefreshInterval);
	// A negative interval selects a computed occlusion: with a MaxHeight of 400, an emitter 100
	// above the planned height gets 0.25, and one below it gets 0. A limit of 0 or less gives 0
	// and avoids the division.
	if (Occlusion >= 0.f)
	{
		Emitter->SetOcclusionRefreshInterval(Occlusion);
	}
	else
	{
		// The higher above the origin the rain lands, the more a roof stands between.
		Emitter->SetOcclusionForAllListeners(MaxHeight > 0.f ? FMath::Clamp((Z - Planned.Z) / MaxHeight, 0.f, 1.f) : 0.f);
		Emitter->SetOcclusionRefreshInterval(0.f);
	}
	// The sound starts last, once switch, position and occlusion are set, so that it does not
	// begin with outdated ones.
	if (!State.bRainStarted)
	{
		Emitter->PostAkEvent(PlayRainEvent);
		Emitter->UpdateGameObjectPosition();
		State.bRainStarted = true;
	}
}

void URainAudioComponent::SetSurface(FRainState& State, uint8 Surface) const
{
	// An unchanged surface is not sent again, so PhysicalSurface must change only together with
	// the switch.
	if (Surface == uint8(State.PhysicalSurface.GetValue()))
	{
		return;
	}
	const FString Name = Surface == PlayerSuitSurface ? FString(PlayerSuitSwitch) : AEnvironmentManager::GetPhysicalSurfaceNameFromType(EPhysicalSurface(Surface)).ToString();
	State.Playback->SetSwitch(nullptr, MaterialSwitchGroup, Name);
	State.PhysicalSurface = EPhysicalSurface(Surface);
}
