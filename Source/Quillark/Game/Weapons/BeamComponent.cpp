/*
 * Runs a beam through two copies of its parameters: BeamSettings, which the setters change, and
 * the beam's own BeamParams, which StartFiring overwrites from them. StartFiring and StopFiring
 * only set the wish and the tick; the tick does the switching, follows the muzzle, and turns
 * itself off once the beam is no longer active. Beams come from the world's manager, so every
 * spawn path first checks that there is one and otherwise leaves Beam null, which makes
 * StartFiring do nothing.
 */
#include "Game/Weapons/BeamComponent.h"

#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BeamType.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/Pawn.h"

namespace
{
	bool IsEffectContainerClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AEffectContainer::StaticClass());
	}
}

UBeamComponent::UBeamComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UBeamComponent::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(BeamType.Get()) && BeamType->IsChildOf(UBeamType::StaticClass()))
	{
		// This spawns a beam itself when there is a manager, and CreateBeam below then leaves that
		// beam in place.
		SetBeamSettings(BeamType->GetDefaultObject<UBeamType>()->Data);
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (IsValid(Biomes))
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::OnBiomeStateChanged);
	}
	// Beams belong to the world's manager: a booting biome makes its own once it runs.
	if (ABeamManager::Get(this) != nullptr
		&& (!IsValid(Biomes) || Biomes->GetCurrentBiome() == EBiome::NoBiome || Biomes->GetCurrentBiomeState() == EBiomeState::Running))
	{
		CreateBeam();
	}
	if (UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this))
	{
		if (!BeamSettings.BeamPfx.IsNone())
		{
			// The handles are kept as members until EndPlay releases them.
			BeamPreload = Particles->PreloadEffect(BeamSettings.BeamPfx);
		}
		if (!BeamSettings.BeamImpactPfx.IsNone())
		{
			ImpactPreload = Particles->PreloadEffect(BeamSettings.BeamImpactPfx);
		}
	}
}

void UBeamComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (IsValid(Biomes))
	{
		Biomes->OnBiomeStateChanged.RemoveDynamic(this, &ThisClass::OnBiomeStateChanged);
	}
	DestroyBeam();
	StopMuzzle();
	BeamPreload.Release();
	ImpactPreload.Release();
	Super::EndPlay(EndPlayReason);
}

void UBeamComponent::CreateBeam()
{
	if (Beam == nullptr)
	{
		SpawnBeamFromSettings();
	}
}

void UBeamComponent::SpawnBeamFromSettings()
{
	ABeamManager* Manager = ABeamManager::Get(this);
	if (Manager == nullptr)
	{
		return;
	}
	Beam = Manager->SpawnBeam(GetOwner(), BeamSettings);
	// The manager moves the beam after this component has placed it in the same frame.
	Manager->AddTickPrerequisiteComponent(this);
}

void UBeamComponent::DestroyBeam()
{
	if (IsValid(Beam))
	{
		Beam->Destroy();
	}
	Beam = nullptr;
}

void UBeamComponent::SetBeamSettings(const FBeamSpawnParameters& NewParams)
{
	BeamSettings = NewParams;
	AActor* Owner = GetOwner();
	if (const AGunBase* Gun = Cast<AGunBase>(Owner))
	{
		// Works on the stored copy, so the caller's parameters stay as they were.
		Gun->SetupBeamSpawnData(BeamSettings);
	}
	AGunBase::RefreshDamageEntries(BeamSettings.Damage);
	if (ABeamManager::Get(this) != nullptr)
	{
		BeamSettings.FillDamageOrigin(Owner);
	}
	// bIsFiring is not touched: if the component was firing, its next tick switches the new beam
	// on.
	DestroyBeam();
	SpawnBeamFromSettings();
}

void UBeamComponent::SetCollisionRadius(float Value)
{
	BeamSettings.CollisionRadius = Value > 0.f ? Value : 0.f;
}

void UBeamComponent::SetDamageMultiplier(float Value)
{
	BeamSettings.DamageMultiplier = Value > 0.f ? Value : 0.f;
	// Written straight to the beam because the tick refreshes only radius, origin and direction
	// from this component, not the damage multiplier.
	if (bIsFiring && IsValid(Beam))
	{
		Beam->BeamParams.DamageMultiplier = BeamSettings.DamageMultiplier;
	}
}

void UBeamComponent::SetMaxDistance(float Value)
{
	// Written so that not-a-number stores 0 as well.
	BeamSettings.MaxDistance = Value > 0.f ? Value : 0.f;
}

void UBeamComponent::StartFiring()
{
	if (Beam == nullptr || bIsFiring)
	{
		return;
	}
	bIsFiring = true;
	// Changes made by the setters while idle reach the beam here.
	Beam->BeamParams = BeamSettings;
	const FVector Location = GetComponentLocation();
	// Needs the copy above, since it reads MaxDistance from the beam. The end lies that far along
	// the component's own forward axis: 1000 without rotation is 1000 along world X from the
	// component, even if the tick later aims by the gun.
	Beam->SetInitialBeamMaxEndLocation(Location + GetComponentRotation().RotateVector(FVector(Beam->BeamParams.MaxDistance, 0.f, 0.f)));
	SetComponentTickEnabled(true);
	// Listeners run before the next tick makes its SetActive call.
	OnActivated.Broadcast(this);
}

void UBeamComponent::StopFiring()
{
	// The tick stays enabled, as it still has to stop the muzzle effect, switch the beam off and
	// broadcast OnDeactivated.
	bIsFiring = false;
}

void UBeamComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Comes before the null check, so the settings take up the instigator even while there is no
	// beam.
	FollowRemoteInstigator();
	if (Beam == nullptr)
	{
		return;
	}
	AGunBase* Gun = bAutoUpdateFromGun ? Cast<AGunBase>(GetOwner()) : nullptr;
	const FVector Location = Gun != nullptr ? Gun->GetBulletOutLocation() : GetComponentLocation();
	const FRotator Rotation = Gun != nullptr ? Gun->GetAimDir() : GetComponentRotation();
	if (bIsFiring)
	{
		// Read on every firing tick, which is how a new value from SetCollisionRadius reaches the
		// beam.
		Beam->BeamParams.CollisionRadius = BeamSettings.CollisionRadius;
		Beam->SetActive(true);
		UpdateMuzzle(Location, Rotation);
	}
	else
	{
		StopMuzzle();
		Beam->SetActive(false);
	}
	if (Beam->IsActive())
	{
		Beam->BeamParams.Origin = Location;
		Beam->BeamParams.Direction = Rotation;
		return;
	}
	// A beam switched off may stay active while it disappears; the event waits for the end.
	SetComponentTickEnabled(false);
	// Sent after the tick is disabled, so a listener that calls StartFiring here enables it again
	// and it stays enabled.
	OnDeactivated.Broadcast(this);
}

void UBeamComponent::FollowRemoteInstigator()
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner) || Owner->HasAuthority())
	{
		return;
	}
	AActor* Current = Owner->GetInstigator();
	if (!IsValid(Current))
	{
		Current = Owner->GetOwner();
	}
	if (BeamSettings.InstigatorActor.Get() == Current)
	{
		return;
	}
	BeamSettings.InstigatorActor = Owner->GetOwner();
	if (IsValid(Beam) && BeamSettings.InstigatorActor.IsValid())
	{
		Beam->BeamParams.InstigatorActor = BeamSettings.InstigatorActor;
	}
}

void UBeamComponent::UpdateMuzzle(const FVector& Location, const FRotator& Rotation)
{
	UClass* Class = BeamSettings.MuzzleFlashEffect.Get();
	// The effect class from the beam settings wins; the component's own class is the fallback.
	if (!IsValid(Class) || !IsEffectContainerClass(Class))
	{
		Class = MuzzleFlashEffect.Get();
	}
	UpdateMuzzleEffect(MuzzleEffect, Class, GetOwner(), Location, Rotation, BeamSettings.Color);
}

void UBeamComponent::StopMuzzle()
{
	StopMuzzleEffect(MuzzleEffect);
}

void UBeamComponent::UpdateMuzzleEffect(AEffectContainerBase*& Effect, UClass* Class, AActor* Owner, const FVector& Location, const FRotator& Rotation,
	const FLinearColor& Color)
{
	// Without a usable class nothing is spawned, and an effect that already runs is not moved.
	if (!IsEffectContainerClass(Class))
	{
		return;
	}
	const FTransform Transform(Rotation.Quaternion(), Location, FVector::OneVector);
	if (IsValid(Effect))
	{
		Effect->SetActorTransform(Transform);
		return;
	}
	Effect = UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(Class, Transform, Owner, true);
	if (IsValid(Effect))
	{
		// The colour is set only at spawn, so a live effect keeps its colour when the settings
		// change.
		Effect->SetColorParameter(TEXT("Color"), Color);
		Effect->LaunchEffect();
	}
}

void UBeamComponent::StopMuzzleEffect(AEffectContainerBase*& Effect)
{
	if (IsValid(Effect))
	{
		Effect->DestroyEffect();
	}
	// Effect refers to the caller's pointer; clearing it lets the next update spawn a fresh
	// effect.
	Effect = nullptr;
}

void UBeamComponent::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	// A beam has its manager as outer. If that is no longer valid, the beam is dropped so that the
	// spawn below can make one under the current manager.
	if (IsValid(Beam) && !IsValid(Cast<ABeamManager>(Beam->GetOuter())))
	{
		Beam->Destroy();
		Beam = nullptr;
	}
	if (Beam == nullptr && ABeamManager::Get(this) != nullptr)
	{
		SpawnBeamFromSettings();
	}
}
