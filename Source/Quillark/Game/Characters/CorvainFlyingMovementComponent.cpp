/*
 * Takes movement requests from enemy behaviours and runs the flying tick that uses them. A request
 * writes CurrentRequest and RequestedVector; the flying tick publishes the limits, senses heights,
 * runs TickVelocity and then drops a request that is not persistent, so requests have to be posted
 * before that tick. Limits begin in the MovementParams map, are copied once into
 * MovementParamLookup, and are read through GetMovementParameterValue, which answers from the
 * replicated SyncedMovementValues on a co-op client. An enemy that is not flying is steered at the
 * moment of a move-towards request, at a speed from which it can still brake before the floor
 * ends.
 */
#include "Game/Characters/CorvainFlyingMovementComponent.h"

#include "CorvainMultiplayerStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Net/UnrealNetwork.h"
#include "MathUtil.h"

namespace CorvainFlyingMovementImpl
{
	constexpr int32 NumParams = static_cast<int32>(EFlyingMovementParameter::MaxValue);
	constexpr float HeightSensingInterval = 0.3f;
	// A walking steer's floor checks ahead: at least this far apart, and at most this many.
	constexpr float MinSteerProbeStep = 10.f;
	constexpr int32 MaxSteerProbeSamples = 16;

	// The six limits that settings and scaling change together (not the height correction).
	constexpr EFlyingMovementParameter LimitParams[] = {EFlyingMovementParameter::MaxSpeedXY, EFlyingMovementParameter::AccelerationXY,
		EFlyingMovementParameter::DecelerationXY, EFlyingMovementParameter::MaxSpeedZ, EFlyingMovementParameter::AccelerationZ,
		EFlyingMovementParameter::DecelerationZ};

	float SettingFor(const FFlyingMovementSettings& Settings, EFlyingMovementParameter Param)
	{
		switch (Param)
		{
		case EFlyingMovementParameter::MaxSpeedXY: return Settings.MaxSpeedXY;
		case EFlyingMovementParameter::AccelerationXY: return Settings.AccelerationXY;
		case EFlyingMovementParameter::DecelerationXY: return Settings.DecelerationXY;
		case EFlyingMovementParameter::MaxSpeedZ: return Settings.MaxSpeedZ;
		case EFlyingMovementParameter::AccelerationZ: return Settings.AccelerationZ;
		// Stands for DecelerationZ. HeightCorrectionFactor would land here too, so callers pass
		// only the entries of LimitParams.
		default: return Settings.DecelerationZ;
		}
	}

	// A random factor in [0.9, 1.1] from the project's 15-bit generator.
	float RandomPeriodFactor()
	{
		return 1.f + (FMath::Rand() * 0.2f / 32767.f - 0.1f);
	}
}

UCorvainFlyingMovementComponent::UCorvainFlyingMovementComponent()
{
	InitFlyingDefaults();
}

UCorvainFlyingMovementComponent::UCorvainFlyingMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UCorvainMovementComponent(ObjectInitializer)
{
	InitFlyingDefaults();
}

void UCorvainFlyingMovementComponent::InitFlyingDefaults()
{
	using namespace CorvainFlyingMovementImpl;
	SetIsReplicatedByDefault(true);
	for (EFlyingMovementParameter Param : LimitParams)
	{
		MovementParams.Add(Param, FOverridableFlyingMovementParameter{800.f, 800.f, -1.f});
	}
	// Kept apart from the six limits: the calls that set, scale or override them together leave
	// this factor alone, and only the single-parameter calls reach it.
	MovementParams.Add(EFlyingMovementParameter::HeightCorrectionFactor, FOverridableFlyingMovementParameter{0.3f, 0.3f, -1.f});
	// Sized up front with zeros, so a client that asks before the first sync reads 0.
	SyncedMovementValues.Init(0.f, NumParams);
	SpeedModifier = 0;
}

void UCorvainFlyingMovementComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, CurrentRequest);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, RequestedVector);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, RequestedDestination);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, SyncedLocation);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, SyncedRotation);
	// A client's own tick also drops requests that are not persistent, so it needs this flag to
	// keep one that is.
	DOREPLIFETIME(UCorvainFlyingMovementComponent, bPersistentRequest);
	DOREPLIFETIME(UCorvainFlyingMovementComponent, SyncedMovementValues);
}

void UCorvainFlyingMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	// Null for a pawn that is not an AEnemyBase; the tick then uses a slowdown factor of 1.
	EnemyOwner = Cast<AEnemyBase>(PawnOwner);
	InitialiseMovementParams();
	if (const AActor* Owner = GetOwner())
	{
		// Seeds the tilt's first measurement. From a zero PreviousLocation, an enemy placed 5000
		// units from the origin would seem to cover that distance in one frame.
		PreviousLocation = Owner->GetActorLocation();
		PreviousRotation = Owner->GetActorRotation();
	}
	PreviousLocalPlanarVelocity = FVector2D::ZeroVector;
}

void UCorvainFlyingMovementComponent::InitialiseMovementParams()
{
	// Fills the lookup once. Settings applied before BeginPlay fill it early, and this return
	// keeps BeginPlay from overwriting them; later edits to MovementParams have no effect on it.
	if (MovementParamLookup.Num() > 0)
	{
		return;
	}
	// Parameters the map does not mention keep these defaults, so each index has an entry.
	MovementParamLookup.Init(FOverridableFlyingMovementParameter{800.f, 800.f, -1.f}, CorvainFlyingMovementImpl::NumParams);
	for (const TPair<EFlyingMovementParameter, FOverridableFlyingMovementParameter>& Entry : MovementParams)
	{
		if (MovementParamLookup.IsValidIndex(static_cast<int32>(Entry.Key)))
		{
			MovementParamLookup[static_cast<int32>(Entry.Key)] = Entry.Value;
		}
	}
}

void UCorvainFlyingMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (!IsValid(PawnOwner))
	{
		return;
	}
	// The enemy's own time: a frame of 0.02 s at a factor of 0.5 moves it by 0.01 s.
	const float Scaled = DeltaTime * (IsValid(EnemyOwner) ? EnemyOwner->GetSlowdownComponent()->GetSlowdownFactor() : 1.f);
	// In other modes the base class does the moving. Nothing below runs, so limits are not
	// published and override timers stand still.
	if (MovementMode != MOVE_Flying)
	{
		Super::TickComponent(Scaled, TickType, ThisTickFunction);
		return;
	}
	// Ahead of the zero-time return, so clients keep getting the limits of an enemy that is fully
	// stopped.
	UpdateSyncedMovementValues();
	// Takes the request over for this tick and clears it, so a behaviour has to call FocusPlayer
	// again for each tick it wants.
	bFocusPlayer = bFocusPlayerRequested;
	bFocusPlayerRequested = false;
	SenseHeights(DeltaTime);
	// With no time to move in, the enemy keeps its velocity and its pending request.
	if (Scaled == 0.f)
	{
		return;
	}
	TickVelocity(Scaled);
	// Overrides run out in real time, whatever slows the enemy.
	for (FOverridableFlyingMovementParameter& Param : MovementParamLookup)
	{
		Param.OverrideTimer -= DeltaTime;
	}
	// Dropped after TickVelocity, which still needs it, and before the next frame's behaviours
	// post theirs.
	if (!bPersistentRequest)
	{
		CurrentRequest = EFlyingMovementRequest::None;
	}
	Super::TickComponent(Scaled, TickType, ThisTickFunction);
	// Comes after the base tick because tilt is measured from the distance the owner has actually
	// moved.
	TickTilt(Scaled);
}

void UCorvainFlyingMovementComponent::SenseHeights(float DeltaTime)
{
	// Starts at 0, so the first tick with time in it senses at once. The reset drops any
	// overshoot: with frames of 0.125 s the timer goes 0.175, 0.05, -0.075, so traces are 0.375 s
	// apart.
	HeightSensingTimer -= DeltaTime;
	if (HeightSensingTimer >= 0.f)
	{
		return;
	}
	HeightSensingTimer = CorvainFlyingMovementImpl::HeightSensingInterval;
	const float Distance = EnemyTweakables::FlyingGroundRaycastDistance.Get();
	const FVector Start = PawnOwner->GetActorLocation();
	// The sign of the distance gives the direction, negative for the ground and positive for the
	// ceiling. The pawn is passed along as the actor doing the trace.
	GroundHeight = UCorvainHelperLibrary::TraceGroundHeight(GetWorld(), Start, -Distance, PawnOwner);
	CeilingHeight = UCorvainHelperLibrary::TraceGroundHeight(GetWorld(), Start, Distance, PawnOwner);
}

// ---- Requests

void UCorvainFlyingMovementComponent::RequestMoveWithTargetVelocityDir(const FVector& TargetVelocityDir, bool bNormalizeInput)
{
	CurrentRequest = EFlyingMovementRequest::MoveWithVelocityDir;
	RequestedVector = bNormalizeInput ? UMathUtil::UnitOrZero(TargetVelocityDir) : TargetVelocityDir;
}

void UCorvainFlyingMovementComponent::RequestMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// Ground movement is asked for right here, as the flying part of the tick does not run in this
	// mode. The request below is still recorded.
	if (MovementMode != MOVE_Flying)
	{
		SteerOverGround(Location, bTryToStopAtLocation);
	}
	// This posts the plain direction request, so the stopping kind has to be written after it or
	// it would be overwritten.
	RequestMoveWithTargetVelocityDir(Location - Owner->GetActorLocation(), true);
	if (bTryToStopAtLocation)
	{
		CurrentRequest = EFlyingMovementRequest::MoveTowardsLocation;
	}
	RequestedDestination = Location;
}

void UCorvainFlyingMovementComponent::SteerOverGround(const FVector& Location, bool bTryToStopAtLocation)
{
	FVector Way = Location - GetOwner()->GetActorLocation();
	// Only the level distance counts on the ground. A point straight above or below is treated as
	// reached, which also avoids dividing by zero.
	Way.Z = 0.f;
	const float Distance = Way.Size();
	if (Distance <= 1e-4f)
	{
		return;
	}
	const FVector Direction = Way / Distance;
	float Speed = GetMaxSpeed();
	const float Braking = GetMaxBrakingDeceleration();
	// A point seen through a gap in a wall (a room's closed door) may lie over nothing: the walk
	// ends where the floor does, short of it.
	float FloorAhead = Distance;
	// FloorAhead stays at the full distance unless the floor ends sooner, so the braking formula
	// below serves both cases. Probing no farther than the point ignores edges behind it.
	const bool bFloorEnds = FindFloorEndAhead(Direction, FMath::Min(Distance, GetSteerProbeReach(Speed, Braking)), FloorAhead);
	if (bFloorEnds && !(Braking > 0.f))
	{
		// Nothing would stop it at the floor's end.
		Speed = 0.f;
	}
	else if ((bTryToStopAtLocation || bFloorEnds) && Braking > 0.f)
	{
		// Slow enough that braking brings the enemy to rest at the point, or at the floor's end.
		Speed = FMath::Min(Speed, FMath::Sqrt(2.f * Braking * FloorAhead));
	}
	// With braking 1000 and 80 units left, the speed is at most sqrt(2 * 1000 * 80) = 400; with 0
	// units left it is 0. Passing false keeps this speed instead of asking for the maximum.
	RequestDirectMove(Direction * Speed, false);
}

// A radius of 40 gives a step of 40, a radius of 5 gives 10. The lower bound also keeps the
// division in FindFloorEndAhead away from zero.
float UCorvainFlyingMovementComponent::GetSteerProbeStep() const
{
	float Radius = 0.f;
	float HalfHeight = 0.f;
	GetScaledCapsuleSize(Radius, HalfHeight);
	// The walker falls once its centre has left the floor: a step of its radius between the
	// checks it would make there stops it at most that far short of the edge.
	return FMath::Max(Radius, CorvainFlyingMovementImpl::MinSteerProbeStep);
}

float UCorvainFlyingMovementComponent::GetSteerProbeReach(float Speed, float Braking) const
{
	// Far enough to see the end before the braking distance at this speed reaches it, a step more
	// for the frame's own move.
	const float BrakingDistance = Braking > 0.f ? Speed * Speed / (2.f * Braking) : 0.f;
	// At speed 400, braking 1000 and a step of 40 this is 80 + 80 = 160. An end found at 160 is
	// reported as 120 units of floor, still more than the 80 needed to brake.
	return BrakingDistance + 2.f * GetSteerProbeStep();
}

bool UCorvainFlyingMovementComponent::FindFloorEndAhead(const FVector& Direction, float Reach, float& OutFloorAhead) const
{
	using namespace CorvainFlyingMovementImpl;
	// Answers "no end" when there is no walking to limit, for instance in a fall. The negated
	// comparison turns away a NaN reach as well.
	if (!IsMovingOnGround() || UpdatedComponent == nullptr || !(Reach > 0.f))
	{
		return false;
	}
	const float Step = GetSteerProbeStep();
	// Rounded up so the last stretch is checked too: a reach of 150 with a step of 40 gives checks
	// at 40, 80, 120 and 150. The cap ends the look ahead at 16 steps, here 640 units.
	const int32 Samples = FMath::Min(FMath::CeilToInt(Reach / Step), MaxSteerProbeSamples);
	const FVector Start = UpdatedComponent->GetComponentLocation();
	for (int32 Sample = 1; Sample <= Samples; ++Sample)
	{
		const FVector At = Start + Direction * FMath::Min(Sample * Step, Reach);
		// Over a plain floor the quick answer does; the sweeps only where it cannot tell.
		if (IsWalkableFloorCertainAt(At))
		{
			continue;
		}
		FFindFloorResult Floor;
		// False keeps FindFloor from reusing the cached floor, which belongs to where the enemy
		// stands now.
		FindFloor(At, Floor, false);
		if (!Floor.IsWalkableFloor())
		{
			// Distance of the last check that found floor. It is 0 when the first check fails,
			// which makes SteerOverGround ask for no speed.
			OutFloorAhead = (Sample - 1) * Step;
			return true;
		}
	}
	return false;
}

void UCorvainFlyingMovementComponent::RequestPersistentMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation)
{
	RequestMoveTowardsLocation(Location, bTryToStopAtLocation);
	// The same test as in the call above: without an owner no request was posted, so there is none
	// to keep.
	if (GetOwner() != nullptr)
	{
		bPersistentRequest = true;
	}
}

void UCorvainFlyingMovementComponent::RequestForceVelocity(const FVector& ForcedVelocity)
{
	CurrentRequest = EFlyingMovementRequest::ForceVelocity;
	RequestedVector = ForcedVelocity;
}

void UCorvainFlyingMovementComponent::RequestForceSpeedTowardsLocation(float ForcedSpeed, const FVector& Target)
{
	CurrentRequest = EFlyingMovementRequest::ForceTowardsLocation;
	// Holds a world position for this request, where the others store a direction or a velocity.
	RequestedVector = Target;
	RequestedSpeed = ForcedSpeed;
}

// ---- Parameters

float UCorvainFlyingMovementComponent::GetMovementParameterValue(EFlyingMovementParameter Param, bool bGetBase) const
{
	const int32 Index = static_cast<int32>(Param);
	// The host sends effective values only, so on a client bGetBase makes no difference.
	if (UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		return SyncedMovementValues.IsValidIndex(Index) ? SyncedMovementValues[Index] : 0.f;
	}
	if (!MovementParamLookup.IsValidIndex(Index))
	{
		return 0.f;
	}
	const FOverridableFlyingMovementParameter& Entry = MovementParamLookup[Index];
	return bGetBase ? Entry.BaseValue : Entry.GetEffective();
}

float UCorvainFlyingMovementComponent::GetEffectiveParam(EFlyingMovementParameter Param) const
{
	return GetMovementParameterValue(Param, false);
}

void UCorvainFlyingMovementComponent::SetMovementParameterValue(EFlyingMovementParameter Param, float NewValue)
{
	const int32 Index = static_cast<int32>(Param);
	// The lookup is empty until InitialiseMovementParams has run; until then this call changes
	// nothing.
	if (MovementParamLookup.IsValidIndex(Index))
	{
		MovementParamLookup[Index].BaseValue = NewValue;
	}
}

void UCorvainFlyingMovementComponent::OverrideMovementParameterValue(EFlyingMovementParameter Param, float NewValue, float OverrideTime)
{
	const int32 Index = static_cast<int32>(Param);
	if (MovementParamLookup.IsValidIndex(Index))
	{
		MovementParamLookup[Index].OverrideValue = NewValue;
		MovementParamLookup[Index].OverrideTimer = OverrideTime;
	}
}

void UCorvainFlyingMovementComponent::SetAllMovementParameterValues(float NewValue)
{
	// Makes the indexing below valid even when called before BeginPlay.
	InitialiseMovementParams();
	for (EFlyingMovementParameter Param : CorvainFlyingMovementImpl::LimitParams)
	{
		MovementParamLookup[static_cast<int32>(Param)].BaseValue = NewValue;
	}
}

void UCorvainFlyingMovementComponent::ScaleAllMovementParameterValues(float Multiplier)
{
	InitialiseMovementParams();
	for (EFlyingMovementParameter Param : CorvainFlyingMovementImpl::LimitParams)
	{
		FOverridableFlyingMovementParameter& Entry = MovementParamLookup[static_cast<int32>(Param)];
		// Starts from the effective value, so repeated calls add up: 800 scaled twice by 0.5
		// becomes 400, then 200.
		Entry.BaseValue = Entry.GetEffective() * Multiplier;
	}
}

void UCorvainFlyingMovementComponent::ApplySettings(FFlyingMovementSettings Settings)
{
	using namespace CorvainFlyingMovementImpl;
	InitialiseMovementParams();
	for (EFlyingMovementParameter Param : LimitParams)
	{
		// Writes base values only; an override that is running keeps its value and time.
		MovementParamLookup[static_cast<int32>(Param)].BaseValue = SettingFor(Settings, Param);
	}
	DriftSettings = Settings.DriftSettings;
	TiltSettings = Settings.TiltSettings;
	// The phase is drawn with the periods, not when the enemy is built: a draw at construction
	// would move every later draw of the shared generator for all enemies, drifting or not.
	const float Phase = FMath::Rand() / 32767.f;
	DriftPhase = FVector2D(Phase, Phase);
	// Varies the copy made above from Settings, so applying the same settings again does not pile
	// up factors. A period of 2 ends between 1.8 and 2.2, and each axis takes its own draw.
	DriftSettings.DriftPeriod.X *= RandomPeriodFactor();
	DriftSettings.DriftPeriod.Y *= RandomPeriodFactor();
}

void UCorvainFlyingMovementComponent::OverrideAllMovementParameterValues(FFlyingMovementSettings Settings, float OverrideTime)
{
	using namespace CorvainFlyingMovementImpl;
	InitialiseMovementParams();
	for (EFlyingMovementParameter Param : LimitParams)
	{
		FOverridableFlyingMovementParameter& Entry = MovementParamLookup[static_cast<int32>(Param)];
		// The base value is left alone, ready for when the override runs out. Drift and tilt
		// settings are not part of an override.
		Entry.OverrideValue = SettingFor(Settings, Param);
		Entry.OverrideTimer = OverrideTime;
	}
}

// ---- Queries

float UCorvainFlyingMovementComponent::GetCachedHeightAboveGround() const
{
	const AActor* Owner = GetOwner();
	// Uses the current location against a ground height that may be one sensing interval old.
	return Owner != nullptr ? Owner->GetActorLocation().Z - GroundHeight : 0.f;
}

bool UCorvainFlyingMovementComponent::IsAtDesiredHeight()
{
	float DesiredHeight = 0.f;
	return GetHeightCorrectionVelocity(0.f, DesiredHeight).IsZero();
}

void UCorvainFlyingMovementComponent::GetTiltValues(float& OutForward, float& OutSide, float& OutRot) const
{
	// Braking against the lean: ease the lean back the other way.
	const auto Lean = [](float Raw, float Accel) { return Raw * Accel < 0.f && FMath::Abs(Accel) >= 0.4f ? -0.5f * Raw : Raw; };
	// A raw lean of 0.8 with an acceleration of -0.5 becomes -0.4; with -0.3, too weak to count as
	// braking, it stays 0.8.
	OutForward = Lean(TiltForwardRaw, TiltAccelForwardRaw);
	OutSide = Lean(TiltSideRaw, TiltAccelSideRaw);
	OutRot = TiltTurnRaw;
}
