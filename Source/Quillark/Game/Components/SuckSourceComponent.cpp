/*
 * Pulls its owner to a player's sucker. The source registers with the players' suckers, one of
 * them claims it through TakeSucker, and Activate takes over the body. The primary tick then flies
 * it, while the secondary tick tests for arrival or loss. A body with a physics controller is
 * steered by velocity, any other is moved directly. A claim is a lease that lapses unless renewed,
 * and every end of a pull goes through Deactivate, which clears the shared pull state.
 */
#include "Game/Components/SuckSourceComponent.h"

#include "AkComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"
#include "PhysicsControllerComponent.h"

namespace
{
	// Closer than this the pull counts as arrived: no direction, and no rate to divide by.
	constexpr float ArrivedDistance = 1.e-4f;

	// The smallest axis keeps the radius inside an unevenly scaled sphere: scale (2, -1, 3) gives
	// 1.
	float MinAbsAxis(const FVector& Scale)
	{
		return FMath::Min3(FMath::Abs(Scale.X), FMath::Abs(Scale.Y), FMath::Abs(Scale.Z));
	}
}

USuckSourceComponent::USuckSourceComponent()
{
	bSuckEnabled = true;
	bSuckAutomatically = true;
	bImmediateCompletion = false;
	bActivationAccepted = true;
	bAtSucker = false;
	bRestorePhysics = false;
	bLost = false;
	bAutoActivate = false;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SecondaryComponentTick.bCanEverTick = true;
	SecondaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
}

void USuckSourceComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The lease and flight timers are not listed here; each machine runs them by its own clock.
	DOREPLIFETIME(USuckSourceComponent, SuckerComponent);
}

// ---- Life cycle

void USuckSourceComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	if (Owner != nullptr && !AudioComponentName.IsNone())
	{
		// The name is tried first as a property of the owner's class, then, if that yields no
		// sound component, as the name of one of the owner's components.
		const FObjectProperty* Field = FindFProperty<FObjectProperty>(Owner->GetClass(), AudioComponentName);
		AudioComponent = Field != nullptr ? Cast<UAkComponent>(Field->GetObjectPropertyValue_InContainer(Owner)) : nullptr;
		TArray<UAkComponent*> Sounds;
		Owner->GetComponents(Sounds);
		for (int32 Index = 0; AudioComponent == nullptr && Index < Sounds.Num(); ++Index)
		{
			AudioComponent = Sounds[Index]->GetFName() == AudioComponentName ? Sounds[Index] : nullptr;
		}
	}
	if (Owner != nullptr && !ControllerComponentName.IsNone())
	{
		TArray<UPhysicsControllerComponent*> Controllers;
		Owner->GetComponents(Controllers);
		for (UPhysicsControllerComponent* Controller : Controllers)
		{
			if (Controller->GetFName() == ControllerComponentName)
			{
				ControllerComponent = Controller;
				bRestorePhysics = true;
				break;
			}
		}
	}
	// Last, so that a sucker claiming the source from here on finds the controller and sound
	// already looked up.
	RegisterWithAllSuckers();
}

void USuckSourceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	Deactivate();
	UnregisterFromAllSuckers();
}

void USuckSourceComponent::PoolEndPlay()
{
	Deactivate();
	UnregisterFromAllSuckers();
}

void USuckSourceComponent::PoolBeginPlay()
{
	// A reused pickup starts as a new one: no pull, nothing lost or rejected.
	ResetPull();
	bLost = false;
	bActivationAccepted = true;
	RegisterWithAllSuckers();
}

void USuckSourceComponent::RegisterWithAllSuckers()
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || !IsValid(this) || Owner->IsActorBeingDestroyed())
	{
		return;
	}
	if (const UInteractableSphereComponent* Detector = Owner->FindComponentByClass<UInteractableSphereComponent>())
	{
		// Measured at each registration, so a changed scale is picked up; without a detector the
		// radius keeps its earlier value.
		SourceRadius = Detector->GetUnscaledSphereRadius() * MinAbsAxis(Detector->GetComponentScale());
	}
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		if (USuckerComponent* Sucker = It->FindComponentByClass<USuckerComponent>())
		{
			Sucker->AddSource(this);
		}
	}
}

void USuckSourceComponent::UnregisterFromAllSuckers()
{
	UWorld* World = GetWorld();
	for (TActorIterator<APlayerCharacter> It(World); World != nullptr && It; ++It)
	{
		if (USuckerComponent* Sucker = It->FindComponentByClass<USuckerComponent>())
		{
			Sucker->RemoveSource(this);
		}
	}
}

// ---- The sucker

bool USuckSourceComponent::HasLiveSucker() const
{
	return IsValid(SuckerComponent) && !SuckerComponent->IsBeingDestroyed();
}

bool USuckSourceComponent::TrySuck(USuckerComponent* NewSuckerComponent)
{
	return TakeSucker(NewSuckerComponent, false);
}

// Returns whether the pull is running, not whether the claim was stored: a sucker can be set here
// and the result still be false because Activate refused.
bool USuckSourceComponent::TakeSucker(USuckerComponent* Sucker, bool bOnlyLocalTaker)
{
	if (!IsValid(this) || !IsValid(Sucker))
	{
		return false;
	}
	const AActor* Owner = GetOwner();
	const APlayerCharacter* Taker = Cast<APlayerCharacter>(Sucker->GetOwner());
	// An owner that does not replicate is a separate actor on each machine, so with
	// bOnlyLocalTaker only the machine controlling the taker lets it claim.
	if (bOnlyLocalTaker && Owner != nullptr && !Owner->GetIsReplicated() && Taker != nullptr && !Taker->IsLocallyControlled())
	{
		return false;
	}
	if (!bSuckEnabled)
	{
		return false;
	}
	// Another player's live sucker keeps the pickup while it pulls it; one whose pull the
	// pickup refused (not that player's to collect) gives way, or a pickup meant for one player
	// would stay out of that player's reach while the other stands near it.
	if (SuckerComponent == nullptr || !HasLiveSucker() || (SuckerComponent != Sucker && !IsActive()))
	{
		SetSuckerComponent(Sucker);
	}
	else if (SuckerComponent != Sucker)
	{
		return false;
	}
	else
	{
		const UWorld* World = GetWorld();
		// The holder asking again renews its lease, and UpdateActivation retries a pull that was
		// refused before.
		SuckerAssignTime = World != nullptr ? World->GetTimeSeconds() : 0.f;
		UpdateActivation();
	}
	return IsActive();
}

void USuckSourceComponent::SetSuckerComponent(USuckerComponent* Sucker)
{
	if (Sucker == SuckerComponent)
	{
		// Setting the same sucker again switches the lease off: IsSuckCancelled ignores a time of
		// 0 or less until TakeSucker stamps a new one.
		SuckerAssignTime = -1.f;
	}
	else
	{
		SuckerComponent = Sucker;
		const UWorld* World = GetWorld();
		SuckerAssignTime = World != nullptr ? World->GetTimeSeconds() : 0.f;
		OnSuckerChanged.Broadcast(this);
	}
	UpdateActivation();
}

void USuckSourceComponent::UpdateActivation()
{
	if (!HasLiveSucker())
	{
		Deactivate();
	}
	else if (bSuckAutomatically && !IsActive())
	{
		// Without a reset; the timers were already cleared when the last pull was deactivated.
		Activate(false);
	}
}

// Not a plain query: when the lease has lapsed it also drops the sucker, broadcasts and ends an
// active pull. Callers must not rely on SuckerComponent after it returns true.
bool USuckSourceComponent::IsSuckCancelled()
{
	const UWorld* World = GetWorld();
	// Claimed at 10 s with a duration of 0.5, the lease still holds at 10.5 s and has lapsed at
	// 10.6 s.
	if (!HasLiveSucker() || SuckerAssignTime <= 0.f || World == nullptr || SuckerAssignTime + SuckCancelDuration >= World->GetTimeSeconds())
	{
		return false;
	}
	bAtSucker = false;
	SuckerAssignTime = -1.f;
	SuckerComponent = nullptr;
	SuckElapsedTime = 0.f;
	FinalApproachRate = -1.f;
	OnSuckCancelled.Broadcast(this);
	// A pull that lapsed in flight lets the pickup go: physics and its collision back, and
	// waiting for a sucker again, so it never hangs where the pull left it.
	if (IsActive())
	{
		Deactivate();
		RegisterWithAllSuckers();
	}
	return true;
}

// ---- Activation

void USuckSourceComponent::Activate(bool bReset)
{
	if (IsSuckCancelled())
	{
		return;
	}
	const AActor* Owner = GetOwner();
	bActivationAccepted = Owner != nullptr && Owner->HasActorBegunPlay() && IsMovementEnabled();
	// The flag is read only after this broadcast, so a listener that changes it decides the
	// outcome.
	OnTryActivate.Broadcast(this);
	if (ControllerComponent != nullptr)
	{
		if (!bActivationAccepted)
		{
			return;
		}
		if (!ControllerComponent->ClaimControl(this))
		{
			bActivationAccepted = false;
		}
		else
		{
			// The restores come before gravity is turned off; the other way round, the gravity
			// restore would undo the switch.
			ControllerComponent->RestoreDamping(this);
			ControllerComponent->RestoreMass(this);
			ControllerComponent->RestoreEnableGravity(this);
			ControllerComponent->SetEnableGravity(this, false);
		}
	}
	if (!bActivationAccepted)
	{
		return;
	}
	const bool bWasActive = IsActive();
	Super::Activate(bReset);
	// Only a fresh start goes on. A repeated call would otherwise read the physics this pull has
	// already switched off, and bRestorePhysics would forget that the body was simulating.
	if (bWasActive || !IsActive())
	{
		return;
	}
	if (bReset)
	{
		SuckElapsedTime = 0.f;
		bAtSucker = false;
		FinalApproachRate = -1.f;
	}
	bLost = false;
	if (ControllerComponent == nullptr && UpdatedPrimitive != nullptr)
	{
		bRestorePhysics = UpdatedPrimitive->IsSimulatingPhysics();
		UpdatedPrimitive->SetSimulatePhysics(false);
	}
	SetComponentSecondaryTickEnabled(true);
}

void USuckSourceComponent::Deactivate()
{
	// Read before the base clears it: physics is given back only when a running pull really ends,
	// not on a repeated call.
	const bool bWasActive = IsActive();
	Super::Deactivate();
	if (ControllerComponent != nullptr && ControllerComponent->HasControl(this))
	{
		ControllerComponent->RelinquishControl(this);
	}
	if (ControllerComponent == nullptr && bWasActive && !IsActive() && UpdatedPrimitive != nullptr)
	{
		// A lost pickup falls.
		UpdatedPrimitive->SetSimulatePhysics(bRestorePhysics || bLost);
	}
	// Comes last and leaves bLost alone, which the physics choice above needs; the next successful
	// Activate or PoolBeginPlay clears that flag.
	ResetPull();
	SetComponentSecondaryTickEnabled(false);
}

void USuckSourceComponent::ResetPull()
{
	// -1 means unset, both for the lease and for the final approach rate. The sucker is dropped
	// here without an OnSuckerChanged broadcast.
	SuckerAssignTime = -1.f;
	bAtSucker = false;
	SuckerComponent = nullptr;
	SuckElapsedTime = 0.f;
	FinalApproachRate = -1.f;
}

// ---- Flight

USceneComponent* USuckSourceComponent::GetMovedComponent() const
{
	if (ControllerComponent != nullptr && ControllerComponent->GetControlledComponent() != nullptr)
	{
		return ControllerComponent->GetControlledComponent();
	}
	return UpdatedComponent;
}

void USuckSourceComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The lease is checked before anything uses the sucker, since the check may clear it.
	if (IsSuckCancelled() || UpdatedComponent == nullptr)
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!HasLiveSucker())
	{
		return;
	}
	const USceneComponent* Moved = GetMovedComponent();
	// With immediate completion nothing flies; the secondary tick reports the arrival. MoveBy
	// divides by DeltaTime, so a zero step must not get through.
	if (!bImmediateCompletion && Moved != nullptr && DeltaTime > 0.f)
	{
		SuckElapsedTime += DeltaTime;
		const FVector Target = SuckerComponent->GetSuckerLocation();
		const FVector Position = Moved->GetComponentLocation();
		const FVector NewPosition = StepTowards(Position, Target, DeltaTime);
		if (!NewPosition.ContainsNaN())
		{
			MoveBy(NewPosition - Position, DeltaTime);
		}
	}
	bAtSucker = false;
}

// Returns the next position in one of two phases: until SuckMaxDuration a force with drag builds
// up speed, afterwards a growing share of the remaining way guarantees arrival. A SuckMaxDuration
// of 0 or less starts with the second phase.
FVector USuckSourceComponent::StepTowards(const FVector& P, const FVector& T, float DeltaTime)
{
	const FVector D = T - P;
	const float Distance = D.Size();
	if (SuckMaxDuration > 0.f && SuckElapsedTime < SuckMaxDuration)
	{
		FVector Direction = Distance < 1.e-8f ? FVector::ForwardVector : D / Distance;
		// Scaled after normalising, so the vertical pull can be stronger or weaker than the
		// horizontal one, separately for up and down.
		Direction.Z *= Direction.Z >= 0.f ? SuckVerticalMultiplierUpwards : SuckVerticalMultiplierDownwards;
		const USceneComponent* Moved = GetMovedComponent();
		const UPrimitiveComponent* Body = ControllerComponent != nullptr ? Cast<UPrimitiveComponent>(Moved) : nullptr;
		// Last frame's speed carries over: from the physics body under a controller, else from the
		// component velocity that MoveBy updates.
		const FVector V0 = Body != nullptr ? Body->GetPhysicsLinearVelocity() : (Moved != nullptr ? Moved->GetComponentVelocity() : FVector::ZeroVector);
		// With force 1000, drag 2 and a step of 0.1 s, 300 along the pull becomes 100 + 0.8 * 300
		// = 340.
		FVector V = SuckForce * Direction * DeltaTime + (1.f - DeltaTime * SuckDragPerSecond) * V0;
		// This cap covers the length of the whole vector, Z included; Z then gets its own limit.
		V = SuckMaxSpeedHorizontal >= 0.0001f ? V.GetClampedToMaxSize(SuckMaxSpeedHorizontal) : FVector::ZeroVector;
		V.Z = FMath::Clamp(V.Z, -SuckMaxSpeedVertical, SuckMaxSpeedVertical);
		const FVector Step = V * DeltaTime;
		// A step longer than the way left ends on the target: 12 with 10 to go gives T, so the
		// pickup cannot overshoot and swing back.
		return Step.Size() <= Distance ? P + Step : T;
	}
	if (FinalApproachRate < 0.f)
	{
		// Already there: the whole way at once, never a rate divided by nothing.
		FinalApproachRate = Distance > ArrivedDistance ? FMath::Max(SuckMaxSpeedHorizontal, 0.f) / Distance : UE_BIG_NUMBER;
	}
	return P + GetFinalApproachFraction() * D;
}

float USuckSourceComponent::GetFinalApproachFraction() const
{
	if (FinalApproachRate < 0.f)
	{
		// No final approach yet, so the arrival test goes by distance alone.
		return 0.f;
	}
	return FMath::Clamp((SuckElapsedTime - SuckMaxDuration) * FinalApproachRate, 0.f, 1.f);
}

void USuckSourceComponent::MoveBy(const FVector& Move, float DeltaTime)
{
	if (ControllerComponent != nullptr)
	{
		// The controller gets a velocity instead of a new position: 5 units in 0.02 s is 250.
		Velocity = Move / DeltaTime;
		if (ControllerComponent->HasControl(this))
		{
			ControllerComponent->SetVelocity(this, Velocity);
		}
		return;
	}
	const FVector Before = UpdatedComponent->GetComponentLocation();
	FHitResult Hit;
	// Moved without a sweep, so geometry in between does not stop the pull.
	SafeMoveUpdatedComponent(Move, UpdatedComponent->GetComponentQuat(), false, Hit);
	// Taken from the distance really covered, because the next step builds on this velocity.
	Velocity = (UpdatedComponent->GetComponentLocation() - Before) / DeltaTime;
	UpdateComponentVelocity();
}

// ---- Arrival

void USuckSourceComponent::TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction)
{
	Super::TickComponentSecondary(DeltaTime, TickType, ThisTickFunction);
	UpdateAudio();
	if (!bImmediateCompletion)
	{
		// The source's own radius wins when positive, else the sucker's collect radius applies.
		const float Radius = SuckTargetRadius > 0.f ? SuckTargetRadius : (SuckerComponent != nullptr ? SuckerComponent->CollectRadius : 0.f);
		const USceneComponent* Moved = GetMovedComponent();
		const FVector Position = Moved != nullptr ? Moved->GetComponentLocation() : FVector::ZeroVector;
		const FVector Target = HasLiveSucker() ? SuckerComponent->GetSuckerLocation() : Position;
		const bool bThere = GetFinalApproachFraction() >= 1.f || FVector::Dist(Position, Target) <= Radius;
		if (!bThere)
		{
			bAtSucker = false;
			if (SuckElapsedTime >= SuckLostDuration)
			{
				// Set before Deactivate, which reads it to turn physics on. The broadcast also
				// comes first, while SuckerComponent is still set for the listeners.
				bLost = true;
				OnSuckerLost.Broadcast(this);
				Deactivate();
			}
			return;
		}
	}
	bAtSucker = true;
	// Nothing here ends the pull, so this repeats on each secondary tick that finds the source
	// there until something deactivates it.
	OnSuckerReached.Broadcast(this);
}

void USuckSourceComponent::UpdateAudio() const
{
	if (!IsValid(AudioComponent) || AudioVelocityRTPCName.IsEmpty())
	{
		return;
	}
	const float MaxSpeedSquared = SuckMaxSpeedHorizontal * SuckMaxSpeedHorizontal;
	// Grows with the square of the speed and is full at about 45% of the maximum: with a maximum
	// of 1000, speed 225 sends about 25 and speed 450 about 100. A maximum of 0 sends 100.
	const float Relative = MaxSpeedSquared > 0.f ? FMath::Min(Velocity.SizeSquared() * 4.938272f / MaxSpeedSquared, 1.f) : 1.f;
	AudioComponent->SetRTPCValue(nullptr, 100.f * Relative, 0, AudioVelocityRTPCName);
}
