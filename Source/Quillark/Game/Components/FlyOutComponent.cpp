/*
 * Throws a pickup to a computed landing point and stops it there. Activate with reset calls
 * StartFlyOut, which has ComputeFlyOut choose the end, duration and launch, then either pushes the
 * body through ApplyPhysicsFlyOut or leaves TickComponent to move it along the arc. The arc's end,
 * a hit on a suitable surface or a placement correction leads to Deactivate, which pins the body
 * or stops its simulation. Where a physics controller is found, body changes go through it between
 * ClaimControl and RelinquishControl; otherwise they go straight to the primitive.
 */
#include "Game/Components/FlyOutComponent.h"

#include "Game/Components/ActorPlacementAdjuster.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/CollectibleBase.h"
#include "GameFramework/GameStateBase.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "PhysicsControllerComponent.h"

namespace
{
	// Scales the throw's average speed into the toss speed handed to the launch solver.
	TAutoConsoleVariable<float> CVarFlyOutImpulseMultiplier(TEXT("Corvain.FlyOutImpulseMultiplier"), 1.5f, TEXT(""), ECVF_Cheat);
	// Scales the flat start-to-end offset into a launch when the solver finds no solution.
	TAutoConsoleVariable<float> CVarFlyOutFakeImpulseMultiplier(TEXT("Corvain.FlyOutFakeImpulseMultiplier"), 1.5f, TEXT(""), ECVF_Cheat);
	// The project's eighth game trace channel: ground and landing.
	constexpr ECollisionChannel GroundChannel = ECC_GameTraceChannel8;
	// What pins a pickup in place: damping and mass no push moves.
	constexpr float PinningValue = 100000000.f;

	// Tells a set impulse from a zero one. ComputeFlyOut also stores its own launch in
	// FlyOutImpulse, which is why Deactivate clears it: left in place, it would pass for a preset
	// at the next throw.
	bool IsPreset(const FVector& Impulse)
	{
		return FMath::Abs(Impulse.X) > 0.0001f || FMath::Abs(Impulse.Y) > 0.0001f || FMath::Abs(Impulse.Z) > 0.0001f;
	}
}

UFlyOutComponent::UFlyOutComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.f / 30.f;
	bAutoActivate = true;
	// Without this flag the engine does not call InitializeComponent, and the placement adjuster
	// would go unbound.
	bWantsInitializeComponent = true;
	SetIsReplicatedByDefault(true);
}

void UFlyOutComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// The cosine is cached so that a hit needs just a dot product: 60 degrees gives 0.5, and 90
	// gives about 0, which accepts surfaces from floors to upright walls.
	CosBounceAngle = FMath::Cos(BounceAngleDegrees * 0.017453292f);
}

void UFlyOutComponent::PostLoad()
{
	Super::PostLoad();
	// Worked out again because loading may have replaced the angle that PostInitProperties saw.
	CosBounceAngle = FMath::Cos(BounceAngleDegrees * 0.017453292f);
}

void UFlyOutComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UFlyOutComponent, StartLocation);
	DOREPLIFETIME(UFlyOutComponent, EndLocation);
	DOREPLIFETIME(UFlyOutComponent, StartTime);
	DOREPLIFETIME(UFlyOutComponent, CurrentDuration);
	DOREPLIFETIME(UFlyOutComponent, bCurrentPhysicsFlyOut);
}

void UFlyOutComponent::BeginPlay()
{
	Super::BeginPlay();
	// A content change of the bounce angle after construction.
	CosBounceAngle = FMath::Cos(BounceAngleDegrees * 0.017453292f);
	AActor* Owner = GetOwner();
	if (Owner == nullptr || ControllerComponentName.IsNone())
	{
		return;
	}
	// The name is looked up first as an object property of the owner's class, then as the name of
	// one of its components. If neither matches, the pointer stays null and the code below works
	// on UpdatedPrimitive directly.
	const FObjectProperty* Field = FindFProperty<FObjectProperty>(Owner->GetClass(), ControllerComponentName);
	ControllerComponent = Field != nullptr ? Cast<UPhysicsControllerComponent>(Field->GetObjectPropertyValue_InContainer(Owner)) : nullptr;
	TArray<UPhysicsControllerComponent*> Controllers;
	Owner->GetComponents(Controllers);
	for (int32 Index = 0; ControllerComponent == nullptr && Index < Controllers.Num(); ++Index)
	{
		ControllerComponent = Controllers[Index]->GetFName() == ControllerComponentName ? Controllers[Index] : nullptr;
	}
}

void UFlyOutComponent::InitializeComponent()
{
	Super::InitializeComponent();
	UActorPlacementAdjuster* Adjuster = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UActorPlacementAdjuster>() : nullptr;
	if (IsValid(Adjuster))
	{
		// The unique add keeps a repeated initialisation from binding the handler twice.
		Adjuster->OnLocationAdjustment.AddUniqueDynamic(this, &UFlyOutComponent::OnActorPlacementAdjusted);
	}
}

void UFlyOutComponent::OnActorPlacementAdjusted(const FVector& OriginalLocation, const FVector& AdjustedLocation)
{
	// A placement correction ends the throw.
	Deactivate();
}

void UFlyOutComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (UActorPlacementAdjuster* Adjuster = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UActorPlacementAdjuster>() : nullptr)
	{
		Adjuster->OnLocationAdjustment.RemoveAll(this);
	}
	if (UPrimitiveComponent* Primitive = GetHitPrimitive())
	{
		Primitive->OnComponentHit.RemoveDynamic(this, &UFlyOutComponent::HandleComponentHit);
	}
}

void UFlyOutComponent::PoolEndPlay()
{
	// StartFlyOut does nothing while this is set, so a reused pickup would otherwise stay where it
	// is.
	bFlyOutStarted = false;
	Super::PoolEndPlay();
}

UPrimitiveComponent* UFlyOutComponent::GetHitPrimitive() const
{
	// Binding, unbinding and pushing all ask here, so they agree on one body; the result can be
	// null.
	return ControllerComponent != nullptr ? ControllerComponent->GetControlledComponent() : UpdatedPrimitive;
}

float UFlyOutComponent::GetScaledRadius() const
{
	const USphereComponent* Sphere = Cast<USphereComponent>(UpdatedComponent);
	if (Sphere == nullptr)
	{
		return 0.f;
	}
	const FVector Scale = Sphere->GetComponentScale();
	// The smallest axis scale counts: a radius of 20 at scale (1, 2, 0.5) gives 10. A component
	// that is not a sphere has radius 0, which drops the lifts and wall clearances built on it.
	return Sphere->GetUnscaledSphereRadius() * FMath::Min3(FMath::Abs(Scale.X), FMath::Abs(Scale.Y), FMath::Abs(Scale.Z));
}

double UFlyOutComponent::GetServerTime() const
{
	const UWorld* World = GetWorld();
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	return GameState != nullptr ? GameState->GetServerWorldTimeSeconds() : 0.0;
}

// ---- Activation

void UFlyOutComponent::Activate(bool bReset)
{
	// Leaves before the base class is activated, so a collectible that has not started stays
	// inactive and can be activated later.
	const ACollectibleBase* Collectible = Cast<ACollectibleBase>(GetOwner());
	if (Collectible != nullptr && !Collectible->IsStarted())
	{
		return;
	}
	Super::Activate(bReset);
	if (!IsActive())
	{
		return;
	}
	if (UPrimitiveComponent* Primitive = GetHitPrimitive())
	{
		Primitive->OnComponentHit.AddUniqueDynamic(this, &UFlyOutComponent::HandleComponentHit);
	}
	// Undoes the pinning left by an earlier Deactivate or FreezeForArc. It has to come before
	// StartFlyOut, which may pin the body again for a new arc.
	if (ControllerComponent != nullptr && ControllerComponent->ClaimControl(this))
	{
		ControllerComponent->RestoreDamping(this);
		ControllerComponent->RestoreMass(this);
		ControllerComponent->RestoreEnableGravity(this);
		ControllerComponent->RelinquishControl(this);
	}
	// Without reset a throw already made is not repeated, but one not yet started still begins at
	// the next tick.
	if (bReset)
	{
		bFlyOutStarted = false;
		StartFlyOut();
	}
}

void UFlyOutComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	// True just on the change from active to inactive. Deactivating an idle component therefore
	// keeps a preset impulse that is waiting for its activation.
	const bool bJustEnded = bWasActive && !IsActive();
	if (bJustEnded)
	{
		FlyOutImpulse = FVector::ZeroVector;
	}
	if (ControllerComponent != nullptr)
	{
		if (ControllerComponent->ClaimControl(this))
		{
			ControllerComponent->SetDamping(this, PinningValue);
			ControllerComponent->SetMass(this, PinningValue);
			ControllerComponent->SetEnableGravity(this, false);
			ControllerComponent->RelinquishControl(this);
		}
	}
	else if (bJustEnded && bPhysicsFlyOut && !bWasSimulatingPhysics && UpdatedPrimitive != nullptr)
	{
		// Reached when the body was not simulating before the throw, so that state is restored; a
		// body that was already simulating carries on.
		UpdatedPrimitive->SetSimulatePhysics(false);
	}
	if (IsActive())
	{
		return;
	}
	if (UPrimitiveComponent* Primitive = GetHitPrimitive())
	{
		Primitive->OnComponentHit.RemoveDynamic(this, &UFlyOutComponent::HandleComponentHit);
	}
}

// ---- The throw

void UFlyOutComponent::StartFlyOut()
{
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	// On a replicated component the authority alone gets past here. The started flag makes further
	// calls harmless, which lets TickComponent call this each tick until a game state exists.
	if ((GetIsReplicated() && (Owner == nullptr || !Owner->HasAuthority())) || UpdatedComponent == nullptr || bFlyOutStarted || World == nullptr
		|| World->GetGameState() == nullptr)
	{
		return;
	}
	FlyOutTickCount = 0;
	bFlyOutStarted = true;
	bCurrentPhysicsFlyOut = bPhysicsFlyOut;
	// Owners of the named class count as simulating whatever their state, so Deactivate does not
	// switch their physics off.
	bWasSimulatingPhysics = (UpdatedPrimitive != nullptr && UpdatedPrimitive->IsSimulatingPhysics()) || (Owner != nullptr && Owner->GetClass()->GetName() == TEXT("BP_ColCur_Small_C"));
	StartTime = static_cast<float>(GetServerTime());
	// Must precede the fast-forward jump, which moves to the EndLocation worked out here.
	const bool bGround = ComputeFlyOut();
	if (bFastForwardFlyOut)
	{
		JumpToEnd();
		return;
	}
	// A throw set up without physics stays on the arc to its end; the handover flag is not set for
	// it.
	if (!bCurrentPhysicsFlyOut)
	{
		return;
	}
	if (UpdatedPrimitive != nullptr)
	{
		if (bGround)
		{
			ApplyPhysicsFlyOut(true);
			return;
		}
		// Gravity and momentum would otherwise pull the body off the scripted arc.
		FreezeForArc();
		bPhysicsWhenOnGround = true;
	}
	// The arc is scripted; physics comes back on landing.
	bCurrentPhysicsFlyOut = false;
}

void UFlyOutComponent::JumpToEnd()
{
	// Teleports without a sweep, so nothing between the pickup and its end point stops it.
	UpdatedComponent->SetWorldLocation(EndLocation, false, nullptr, ETeleportType::TeleportPhysics);
	Deactivate();
}

void UFlyOutComponent::FreezeForArc()
{
	// The caller has checked UpdatedPrimitive. With a controller the simulation is left on and the
	// body merely pinned.
	if (ControllerComponent == nullptr)
	{
		UpdatedPrimitive->SetSimulatePhysics(false);
		return;
	}
	if (ControllerComponent->ClaimControl(this))
	{
		ControllerComponent->SetDamping(this, PinningValue);
		ControllerComponent->SetMass(this, PinningValue);
		ControllerComponent->SetEnableGravity(this, false);
		ControllerComponent->RelinquishControl(this);
	}
}

bool UFlyOutComponent::ComputeFlyOut()
{
	const FVector S = UpdatedComponent->GetComponentLocation();
	const float R = GetScaledRadius();
	// Every throw, however short, takes at least FlyOutDuration; a zero maximum divides nothing.
	const auto DurationFor = [this](float Distance) {
		// With the defaults of 200 units and 1 second, a 500-unit throw takes 2.5 seconds and a
		// 100-unit one still takes 1.
		const float Ratio = FlyOutMaxDistance > 0.f ? Distance / FlyOutMaxDistance : 1.f;
		return FMath::Max(Ratio, 1.f) * FlyOutDuration;
	};
	if (IsPreset(FlyOutImpulse))
	{
		FPredictProjectilePathParams Params;
		Params.StartLocation = S;
		Params.LaunchVelocity = FlyOutImpulse;
		Params.ProjectileRadius = R;
		Params.MaxSimTime = 0.5f;
		Params.SimFrequency = 0.033333335f;
		Params.TraceChannel = GroundChannel;
		Params.bTraceWithCollision = false;
		FPredictProjectilePathResult Result;
		FVector Landing;
		if (UGameplayStatics::PredictProjectilePath(this, Params, Result))
		{
			EndLocation = Result.LastTraceDestination.Location;
		}
		else if (FindLandingPoint(S, FlyOutImpulse * 0.25f, 5000.f, R, Landing))
		{
			// The landing point lies on the surface, so the centre is raised by the radius to rest
			// on it.
			EndLocation = Landing + FVector(0.f, 0.f, R);
		}
		else
		{
			// With no ground found, the impulse itself is read as an offset from the start.
			EndLocation = S + FlyOutImpulse;
		}
		StartLocation = S;
		CurrentDuration = DurationFor(FVector::Dist(S, EndLocation));
		return true;
	}
	const bool bGround = TraceGround(S);
	float Distance = FMath::FRandRange(FlyOutMinDistance, FlyOutMaxDistance);
	FVector Origin = S;
	FVector NavPoint = FVector::ZeroVector;
	// Navigation is asked just when nothing lies under the start, to find somewhere reachable to
	// aim from.
	const bool bNav = !bGround && UCorvainGameplayStatics::FindNavLocation(const_cast<UFlyOutComponent*>(this), S, FlyOutMaxDistance, FlyOutSearchDistance, NavPoint);
	if (bNav)
	{
		Origin = NavPoint;
		// The way to the navigation point uses up part of the reach: 150 of 200 units leaves 50,
		// and never less than the radius.
		Distance = FMath::Max(FlyOutMaxDistance - FVector::Dist2D(S, NavPoint), R);
	}
	const FVector Direction = FRotator(0.f, FMath::FRandRange(0.f, 360.f), 0.f).Vector();
	FVector Point;
	if (FindLandingPoint(Origin, Direction * Distance, 5000.f, R, Point))
	{
		EndLocation = Point;
	}
	else if (bNav)
	{
		// The navigation point itself becomes the landing spot, and the throw starts from the real
		// position again.
		EndLocation = NavPoint;
		Origin = S;
	}
	else
	{
		// The failed search left Point at the bottom of its 5000-unit drop; this limits the fall
		// to 1000 below the origin before navigation is asked for a better spot.
		Point.Z = FMath::Max(Point.Z, Origin.Z - 1000.f);
		FVector OnNav;
		EndLocation = UCorvainGameplayStatics::FindNavLocation(const_cast<UFlyOutComponent*>(this), Point, FlyOutMaxDistance, FlyOutSearchDistance, OnNav) ? OnNav : Point;
	}
	// Off a ledge's edge: towards the side that has ground when only one has.
	const FVector Raised = EndLocation + FVector(0.f, 0.f, R);
	// Probes one radius back and one ahead of the end along the throw. If both or neither find
	// ground the end stays put, as it does with radius 0, where the probes coincide.
	const FVector Along = FVector(EndLocation.X - Origin.X, EndLocation.Y - Origin.Y, 0.f).GetSafeNormal();
	FVector Back;
	FVector Forth;
	const bool bBack = FindLandingPoint(Raised, -Along * R, 4.f * R, R, Back);
	const bool bForth = FindLandingPoint(Raised, Along * R, 4.f * R, R, Forth);
	if (bBack != bForth)
	{
		EndLocation = bBack ? Back : Forth;
	}
	// Each choice above is a point on the ground, so the lift by the radius is made once, here.
	EndLocation.Z += R;
	StartLocation = Origin;
	CurrentDuration = DurationFor(FVector::Dist(Origin, EndLocation));
	// 200 units in 1 second at the default multiplier of 1.5 gives 300 units per second. The lower
	// bound keeps a zero duration from dividing by zero.
	const float TossSpeed = CVarFlyOutImpulseMultiplier.GetValueOnGameThread() * FVector::Dist(Origin, EndLocation) / FMath::Max(CurrentDuration, UE_KINDA_SMALL_NUMBER);
	FVector Launch;
	if (UGameplayStatics::SuggestProjectileVelocity(this, Launch, Origin, EndLocation, TossSpeed, false, R, 0.f, ESuggestProjVelocityTraceOption::DoNotTrace))
	{
		FlyOutImpulse = Launch;
	}
	else
	{
		// Purely horizontal: an end 100 units away along X gives a launch of (150, 0, 0) at the
		// default multiplier.
		FlyOutImpulse = FVector(EndLocation.X - Origin.X, EndLocation.Y - Origin.Y, 0.f) * CVarFlyOutFakeImpulseMultiplier.GetValueOnGameThread();
	}
	return bGround;
}

bool UFlyOutComponent::TraceGround(const FVector& Point) const
{
	const UWorld* World = GetWorld();
	FCollisionQueryParams Params(TEXT("FlyOutGround"), false, GetOwner());
	FHitResult Hit;
	// Starting above the point also finds ground that the point has sunk slightly into.
	return World != nullptr
		&& World->LineTraceSingleByChannel(Hit, Point + FVector(0.f, 0.f, FlyOutTraceUpDistance), Point - FVector(0.f, 0.f, FlyOutTraceDownDistance), GroundChannel, Params);
}

// Traces along Offset, then down by Drop. OutPoint is written on failure too, as the bottom of the
// drop, and ComputeFlyOut relies on that.
bool UFlyOutComponent::FindLandingPoint(const FVector& From, const FVector& Offset, float Drop, float Radius, FVector& OutPoint) const
{
	const UWorld* World = GetWorld();
	FCollisionQueryParams Params(TEXT("FlyOutLanding"), false, GetOwner());
	FHitResult Hit;
	FVector P = From + Offset;
	if (World != nullptr && World->LineTraceSingleByChannel(Hit, From, From + Offset, GroundChannel, Params))
	{
		// Backs off from a wall: one met 120 units out with a radius of 20 gives a drop point at
		// 100.
		P = Hit.Location - Offset.GetSafeNormal() * Radius;
	}
	if (World != nullptr && World->LineTraceSingleByChannel(Hit, P, P - FVector(0.f, 0.f, Drop), GroundChannel, Params))
	{
		OutPoint = Hit.ImpactPoint;
		return true;
	}
	OutPoint = P - FVector(0.f, 0.f, Drop);
	return false;
}

void UFlyOutComponent::ApplyPhysicsFlyOut(bool bWithImpulse)
{
	UPrimitiveComponent* Primitive = GetHitPrimitive();
	if (Primitive == nullptr)
	{
		return;
	}
	// Read before control or simulation changes, so that a handover without impulse can give the
	// body back the velocity it had.
	const FVector Before = Primitive->GetPhysicsLinearVelocity();
	if (ControllerComponent != nullptr)
	{
		if (!ControllerComponent->ClaimControl(this))
		{
			// Control was refused, so the body is left untouched.
			return;
		}
		ControllerComponent->RestoreDamping(this);
		ControllerComponent->RestoreMass(this);
		ControllerComponent->RestoreEnableGravity(this);
	}
	else
	{
		Primitive->SetSimulatePhysics(true);
	}
	const bool bImpulse = bWithImpulse && IsPreset(FlyOutImpulse);
	if (ControllerComponent != nullptr)
	{
		bImpulse ? ControllerComponent->AddImpulse(this, FlyOutImpulse) : ControllerComponent->SetVelocity(this, Before);
		ControllerComponent->RelinquishControl(this);
	}
	else if (bImpulse)
	{
		// The last argument makes this a change of velocity, so the launch works the same for any
		// mass.
		Primitive->AddImpulse(FlyOutImpulse, NAME_None, true);
	}
	else
	{
		Primitive->SetPhysicsLinearVelocity(Before);
	}
}

// ---- The scripted arc

float UFlyOutComponent::GetArcFraction(double ServerTime) const
{
	// A throw of no duration is at its end at once.
	return CurrentDuration > 0.f ? FMath::Clamp(static_cast<float>((ServerTime - StartTime) / CurrentDuration), 0.f, 1.f) : 1.f;
}

FVector UFlyOutComponent::GetArcLocation(float T) const
{
	// A parabola that is zero at both ends: with height 300 it rises 225 at T 0.25 and 300 at T
	// 0.5.
	const float Rise = (1.f - 4.f * (T - 0.5f) * (T - 0.5f)) * FlyOutHeight;
	return FMath::Lerp(StartLocation, EndLocation, T) + FVector(0.f, 0.f, Rise);
}

void UFlyOutComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (UpdatedComponent == nullptr)
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	StartFlyOut();
	if (bFastForwardFlyOut)
	{
		JumpToEnd();
		return;
	}
	if (!bCurrentPhysicsFlyOut)
	{
		if (bPhysicsWhenOnGround && TraceGround(UpdatedComponent->GetComponentLocation()))
		{
			// Replicated, so clients leave the scripted branch as well once the value arrives.
			bCurrentPhysicsFlyOut = true;
			// The stored launch was meant for the start of the throw; at the handover the body
			// keeps its own velocity instead.
			FlyOutImpulse = FVector::ZeroVector;
			ApplyPhysicsFlyOut(false);
			++FlyOutTickCount;
			return;
		}
		// Taken from the server clock rather than summed frame times, so a late or slow machine
		// catches up with the arc.
		const float T = GetArcFraction(GetServerTime());
		const FVector Target = GetArcLocation(T);
		const FVector Before = UpdatedComponent->GetComponentLocation();
		// Measured from where the pickup really is, so the next tick makes up for a move that was
		// blocked.
		const FVector Delta = Target - Before;
		if (!Delta.ContainsNaN())
		{
			FHitResult Hit;
			SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
			if (Hit.IsValidBlockingHit())
			{
				HandleImpact(Hit, DeltaTime, Delta);
				// Spends the rest of the move along the surface: a hit at 0.3 of the way leaves
				// 0.7 to slide.
				SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
			}
			if (DeltaTime > 0.f)
			{
				// Uses the distance really covered, so a blocked pickup does not report the arc's
				// full speed.
				Velocity = (UpdatedComponent->GetComponentLocation() - Before) / DeltaTime;
				UpdateComponentVelocity();
			}
		}
		// Time alone ends the arc, even if an obstacle kept the pickup short of EndLocation.
		if (T >= 1.f)
		{
			Deactivate();
		}
	}
	++FlyOutTickCount;
}

void UFlyOutComponent::HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	const AActor* Owner = GetOwner();
	// Enemies and pickups of the same class do not end a throw, so items dropped together can
	// touch in flight.
	if (IsValid(Cast<AEnemyBase>(OtherActor)) || (OtherActor != nullptr && Owner != nullptr && OtherActor->GetClass() == Owner->GetClass()))
	{
		return;
	}
	// The tick count ignores contacts just after the launch, such as with the ground it started
	// on; at 30 ticks a second, five take about a sixth of a second.
	if ((Hit.ImpactNormal | FVector::UpVector) >= CosBounceAngle && FlyOutTickCount >= 5)
	{
		Deactivate();
	}
}
