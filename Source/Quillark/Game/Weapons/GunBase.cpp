/*
 * Supplies what all weapons share: tracking the owner, filling the gun's part of a bullet
 * description, numbering shots and passing requests and notices on. Requests go to overridable
 * events, while the Notify methods broadcast to listeners. The owning character and homing target
 * are replicated and are read again each time a description is filled. A subclass must take a
 * firing event id before it calls SetupBulletSpawnData, or the bullets carry the id of the
 * previous shot.
 */
#include "Game/Weapons/GunBase.h"

#include "Components/SceneComponent.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Damage/CorvainDamageType.h"
#include "GameFramework/Controller.h"
#include "Game/Weapons/WeaponLog.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY(LogWeapons);

int32 AGunBase::GlobalFiringEventId = 0;

// Every entry with a live damage type takes its numbers from the type's defaults; the entry's own
// multiplier scales damage and impulse only.
void AGunBase::RefreshDamageEntries(TArray<FBulletDamage>& Entries)
{
	for (FBulletDamage& Entry : Entries)
	{
		const UClass* TypeClass = Entry.DamageType.Get();
		// An entry without a usable damage type keeps the numbers it came with.
		if (TypeClass == nullptr || !TypeClass->IsChildOf(UCorvainDamageType::StaticClass()))
		{
			continue;
		}
		const UCorvainDamageType* Defaults = GetDefault<UCorvainDamageType>(const_cast<UClass*>(TypeClass));
		if (!IsValid(Defaults))
		{
			continue;
		}
		// The values are overwritten, not accumulated, so refreshing twice gives the same result.
		// With multiplier 1.5 and type defaults of damage 20 and impulse 100, the entry gets 30
		// and 150, while its duration and delay are copied unscaled.
		Entry.Damage = Entry.DamageMultiplier * Defaults->Damage;
		Entry.DamageDuration = Defaults->DamageDuration;
		Entry.InstantlyTickAtStart = Defaults->InstantlyTickAtStart;
		Entry.MaxDoTStacks = Defaults->MaxDoTStacks;
		Entry.DamageDelay = Defaults->DamageDelay;
		Entry.ImpactType = Defaults->ImpactType;
		Entry.Impulse = Entry.DamageMultiplier * Defaults->Impulse;
	}
}

AGunBase::AGunBase()
	: AGunBase(FObjectInitializer::Get())
{
}

AGunBase::AGunBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(USceneComponent::GetDefaultSceneRootVariableName());
	DefaultSceneRoot->SetMobility(EComponentMobility::Movable);
	SetRootComponent(DefaultSceneRoot);
	bReplicates = true;
	// Always relevant sends the gun to every connection whatever the distance, so the replicated
	// owner and target reach all clients.
	bAlwaysRelevant = true;
	PrimaryActorTick.bCanEverTick = true;
}

void AGunBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AGunBase, CachedOwnerCharacter);
	DOREPLIFETIME(AGunBase, HomingTarget);
}

void AGunBase::BeginPlay()
{
	Super::BeginPlay();
	// A gun that starts without a character as owner is hidden; SetOwner leaves that visibility as
	// it is.
	if (!IsValid(Cast<ACorvainCharacter>(GetOwner())))
	{
		SetActorHiddenInGame(true);
	}
}

void AGunBase::SetOwner(AActor* NewOwner)
{
	// The old owner has to be read before the parent's SetOwner replaces it. Unbinding from it
	// keeps a former owner's destruction from taking the gun along.
	AActor* CurrentOwner = GetOwner();
	if (NewOwner != CurrentOwner)
	{
		if (CurrentOwner != nullptr)
		{
			CurrentOwner->OnDestroyed.RemoveDynamic(this, &AGunBase::OnOwnerDestroyed);
		}
		if (NewOwner != nullptr)
		{
			NewOwner->OnDestroyed.AddUniqueDynamic(this, &AGunBase::OnOwnerDestroyed);
			if (HasAuthority())
			{
				CachedOwnerCharacter = Cast<ACorvainCharacter>(NewOwner);
			}
		}
	}
	Super::SetOwner(NewOwner);
}

void AGunBase::RequestStartFiring()
{
	// Calls the event directly, without asking CheckIfReadyToFire; a subclass that needs the test
	// makes it itself.
	StartFiring();
}

void AGunBase::RequestStopFiring()
{
	StopFiring();
}

void AGunBase::SetupBulletSpawnData(FBulletSpawnData& SpawnData) const
{
	SpawnData.Source = const_cast<AGunBase*>(this);
	SpawnData.SourceClass = GetClass();

	AActor* Owner = GetOwner();
	const bool bOwnerLive = IsValid(Owner);
	const bool bCharacterLive = IsValid(CachedOwnerCharacter);

	AController* Controller = nullptr;
	// A live character settles the controller even when it has none; the owner and then the gun
	// itself are asked only when no character is cached.
	if (bCharacterLive)
	{
		Controller = CachedOwnerCharacter->GetController();
	}
	else
	{
		Controller = bOwnerLive ? Owner->GetInstigatorController() : GetInstigatorController();
	}
	SpawnData.Instigator = Controller;
	if (SpawnData.Instigator.IsValid())
	{
		SpawnData.InstigatorClass = Controller->GetClass();
	}

	AActor* InstigatorActor = nullptr;
	if (bCharacterLive)
	{
		InstigatorActor = CachedOwnerCharacter;
	}
	else if (bOwnerLive)
	{
		APawn* OwnerInstigator = Owner->GetInstigator();
		InstigatorActor = IsValid(OwnerInstigator) ? static_cast<AActor*>(OwnerInstigator) : Owner;
	}
	SpawnData.InstigatorActor = InstigatorActor;
	if (SpawnData.InstigatorActor.IsValid())
	{
		SpawnData.InstigatorActorClass = InstigatorActor->GetClass();
	}

	SpawnData.TrackingTarget = HomingTarget;
	SpawnData.FiringEventId = FiringEventId;
	// Refreshes only the entries present now; damage appended by a caller afterwards keeps its own
	// numbers.
	RefreshDamageEntries(SpawnData.Damage);
}

void AGunBase::SetupBeamSpawnData(FBeamSpawnParameters& BeamParams) const
{
	RefreshDamageEntries(BeamParams.Damage);
}

void AGunBase::NotifyBulletFired()
{
	OnShotFired.Broadcast(this);
}

FVector AGunBase::GetBulletOutLocation_Implementation() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AGunBase::GetAimDir_Implementation() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

void AGunBase::RequestStartReloading(bool bImmediate, float Percentage)
{
	StartReloading(bImmediate, Percentage);
}

void AGunBase::NotifyReloadStarted(float ReloadTime)
{
	OnReloadStarted.Broadcast(ReloadTime);
}

void AGunBase::NotifyReloadDone()
{
	OnReloadDone.Broadcast();
}

int32 AGunBase::TakeNextFiringEventId()
{
	// Stepping past the largest id would overflow; it wraps to 1 instead.
	GlobalFiringEventId = GlobalFiringEventId >= MAX_int32 || GlobalFiringEventId < 0 ? 1 : GlobalFiringEventId + 1;
	return GlobalFiringEventId;
}

void AGunBase::AssignFiringEventId()
{
	FiringEventId = TakeNextFiringEventId();
}

FLinearColor AGunBase::GetBulletColor() const
{
	// Fills a throwaway description through the virtual call, so a subclass override can set the
	// colour. The base method does not touch Color, which then stays at the description's default.
	// No firing event id is used up.
	FBulletSpawnData SpawnData;
	SetupBulletSpawnData(SpawnData);
	return SpawnData.Color;
}

void AGunBase::OnOwnerDestroyed(AActor* DestroyedActor)
{
	// Clients do nothing here; the authority's destruction of the replicated gun removes their
	// copies.
	if (HasAuthority())
	{
		Destroy(false, true);
	}
}
