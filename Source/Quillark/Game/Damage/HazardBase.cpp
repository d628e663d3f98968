/*
 * Runs a hazard's life: switching it on and off, disabling it, showing its effects and removing it
 * with its owner or after a time. The server alone changes the active and disabled flags, which
 * replicate to clients. Server and clients share one handler for a changed active flag, which
 * spawns or removes the visuals and tells listeners. A disabled hazard refuses activation changes,
 * so it must be switched off before it is disabled.
 */
#include "Game/Damage/HazardBase.h"

#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/HealthComponent.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

AHazardBase::AHazardBase()
{
	SetReplicates(true);
	DefaultRootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultRoot"));
	DefaultRootComponent->SetMobility(EComponentMobility::Static);
	SetRootComponent(DefaultRootComponent);
	DespawnableActor = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("DespawnableActor"));
}

void AHazardBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AHazardBase, bHazardActive);
	DOREPLIFETIME(AHazardBase, bHazardDisabled);
}

void AHazardBase::BeginPlay()
{
	Super::BeginPlay();
	if (!HasAuthority())
	{
		return;
	}
	AActor* HazardOwner = GetOwner();
	if (bDestroyWithOwner && IsValid(HazardOwner))
	{
		// Adding uniquely keeps a repeated BeginPlay from binding the handler twice.
		HazardOwner->OnDestroyed.AddUniqueDynamic(this, &AHazardBase::OnOwnerDestroyed);
		UHealthComponent* Health = HazardOwner->FindComponentByClass<UHealthComponent>();
		if (IsValid(Health))
		{
			Health->OnDeath.AddUniqueDynamic(this, &AHazardBase::OnDeath);
		}
	}
	if (AutoDestroyTimer > 0.f)
	{
		FTimerHandle Timer;
		// The last argument is the delay before the first call; without looping, the 0.01 rate
		// plays no part.
		GetWorld()->GetTimerManager().SetTimer(Timer, this, &AHazardBase::OnTimerDeath, 0.01f, false, AutoDestroyTimer);
	}
	// The flag reads true already: the toggle runs the activation path once.
	if (bHazardActive && !bHazardDisabled)
	{
		// SetHazardActive ignores an unchanged value, so a single call would do nothing. Listeners
		// hear false, then true.
		SetHazardActive(false);
		SetHazardActive(true);
	}
}

void AHazardBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Unlike deactivation, this ignores the flags that let effects stay.
	DestroyHazardWorldVisualEffects();
	PopAllGameplayEffectsAddedByThisHazard();
	// A pooled hazard starts its next use as a fresh one.
	const AHazardBase* Defaults = GetClass()->GetDefaultObject<AHazardBase>();
	bHazardActive = Defaults->bHazardActive;
	bHazardDisabled = Defaults->bHazardDisabled;
	Super::EndPlay(EndPlayReason);
}

void AHazardBase::SetHazardActive(bool bActive)
{
	if (!HasAuthority() || bActive == bHazardActive || bHazardDisabled)
	{
		return;
	}
	bHazardActive = bActive;
	// Replication runs notify functions on clients only, so the server calls this one itself.
	OnRep_bHazardActive();
}

void AHazardBase::DisableHazardEntirely(bool bDisable)
{
	if (!HasAuthority())
	{
		return;
	}
	if (bDisable)
	{
		// Must come before SetDisabled, as SetHazardActive returns early on a disabled hazard.
		// Enabling again does not reactivate it.
		SetHazardActive(false);
	}
	SetDisabled(bDisable);
}

void AHazardBase::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (HasAuthority())
	{
		// Until this is lifted, SetHazardActive would refuse to activate the reused hazard.
		SetDisabled(false);
	}
}

void AHazardBase::PoolEndPlay()
{
	Super::PoolEndPlay();
	if (HasAuthority())
	{
		// Same order as in DisableHazardEntirely: deactivate while the change is still accepted.
		SetHazardActive(false);
		SetDisabled(true);
	}
}

void AHazardBase::SetDisabled(bool bDisable)
{
	bHazardDisabled = bDisable;
	// Clients send the same broadcast from OnRep_HazardDisabled.
	OnHazardDisabledStateChanged.Broadcast(bDisable);
}

void AHazardBase::OnRep_bHazardActive()
{
	if (bHazardActive)
	{
		const UClass* Effect = HazardWorldVisualEffects.Get();
		// An effect left over from an earlier activation is kept, so reactivating does not stack a
		// second one.
		if (!IsValid(WorldVisualEffect) && Effect != nullptr && Effect->IsChildOf(AEffectContainer::StaticClass()) && !Effect->IsPendingKill())
		{
			SpawnHazardWorldVisualEffects();
		}
	}
	else
	{
		// Gameplay effects are the server's to remove; the visuals below go on each machine.
		if (HasAuthority() && bRemoveGameplayEffectsOnDeactivation)
		{
			PopAllGameplayEffectsAddedByThisHazard();
		}
		if (bRemoveVFXOnDeactivation)
		{
			DestroyHazardWorldVisualEffects();
		}
	}
	OnActivateStateChanged.Broadcast(bHazardActive);
}

void AHazardBase::OnRep_HazardDisabled()
{
	OnHazardDisabledStateChanged.Broadcast(bHazardDisabled);
}

void AHazardBase::SpawnHazardWorldVisualEffects()
{
	AEffectContainer* Effect = UEffectContainerBlueprintLibrary::SpawnEffectContainer(HazardWorldVisualEffects.Get(), this, false);
	WorldVisualEffect = Effect;
	if (Effect != nullptr)
	{
		Effect->AttachToActor(this, FAttachmentTransformRules::SnapToTargetIncludingScale);
	}
}

void AHazardBase::DestroyHazardWorldVisualEffects()
{
	if (AEffectContainerBase* Effect = Cast<AEffectContainerBase>(WorldVisualEffect); IsValid(Effect))
	{
		Effect->DestroyEffect();
	}
}

void AHazardBase::OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	DestroySelf();
}

void AHazardBase::OnOwnerDestroyed(AActor* DestroyedActor)
{
	// Checked again because the flag may have changed since BeginPlay bound this.
	if (bDestroyWithOwner)
	{
		DestroySelf();
	}
}

void AHazardBase::OnTimerDeath()
{
	Destroy();
}

void AHazardBase::DestroySelf()
{
	UCorvainGameplayStatics::DestroyPossiblyPooledActor(this, this);
}

void AHazardBase::SerializeTrigger(IDespawnableActorSerializer& Serializer, USphereComponent& Trigger)
{
	// Unscaled, to match what SetSphereRadius takes; a scaled radius would have the scale applied
	// twice after a respawn.
	float Radius = Trigger.GetUnscaledSphereRadius();
	FVector Location = Trigger.GetRelativeLocation();
	// Saving and respawning share these calls, so both handle the radius first and the location
	// second.
	Serializer.SerializeFloat(Radius);
	Serializer.SerializeVector(Location);
	if (Serializer.IsRespawn())
	{
		Trigger.SetRelativeLocationAndRotation(Location, Trigger.GetRelativeRotation(), false, nullptr, ETeleportType::ResetPhysics);
		Trigger.SetSphereRadius(Radius, true);
	}
}
