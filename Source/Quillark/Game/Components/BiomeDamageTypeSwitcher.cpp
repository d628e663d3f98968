/*
 * Has the owner's hazard validate its weapon when a biome boots or runs, on the authority only.
 * BeginPlay subscribes to the biome manager and runs the update itself if the biome is already
 * running, since that change may have been announced before the subscription. GetDamageType looks
 * up the current biome on each call, so no type is cached.
 */
#include "Game/Components/BiomeDamageTypeSwitcher.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Weapons/BeamComponent.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/Actor.h"

namespace
{
	UBiomeManager* LiveBiomeManager(const UObject* WorldContext)
	{
		// Folds a manager that is being destroyed into null, so callers need a single test.
		UBiomeManager* Biomes = UBiomeManager::Get(WorldContext);
		return IsValid(Biomes) ? Biomes : nullptr;
	}
}

UBiomeDamageTypeSwitcher::UBiomeDamageTypeSwitcher()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UBiomeDamageTypeSwitcher::BeginPlay()
{
	Super::BeginPlay();
	UBiomeManager* Biomes = LiveBiomeManager(this);
	if (Biomes == nullptr)
	{
		return;
	}
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UBiomeDamageTypeSwitcher::OnBiomeStateChanged);
	const AActor* Owner = GetOwner();
	if (Biomes->GetCurrentBiomeState() == EBiomeState::Running && IsValid(Owner) && !Owner->IsActorBeingDestroyed() && Owner->HasAuthority())
	{
		UpdateDamageType();
	}
}

TSubclassOf<UCorvainDamageType> UBiomeDamageTypeSwitcher::GetDamageType() const
{
	const UBiomeManager* Biomes = LiveBiomeManager(this);
	if (Biomes == nullptr || BiomeDamageTypeMap.IsEmpty())
	{
		return nullptr;
	}
	const TSubclassOf<UCorvainDamageType>* Found = BiomeDamageTypeMap.Find(Biomes->GetCurrentBiome());
	return Found != nullptr ? *Found : nullptr;
}

void UBiomeDamageTypeSwitcher::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	const AActor* Owner = GetOwner();
	// Both states lead here, so one biome can trigger two updates; the second leaves a weapon that
	// is still live alone.
	if (Owner != nullptr && Owner->HasAuthority() && (NewBiomeState == EBiomeState::Booting || NewBiomeState == EBiomeState::Running))
	{
		UpdateDamageType();
	}
}

// Kept as the rules have it: the beam and the type are both found, and the type goes nowhere.
void UBiomeDamageTypeSwitcher::UpdateDamageType()
{
	AActor* Owner = GetOwner();
	UHazardWeaponComponent* Hazard = Owner != nullptr ? Owner->FindComponentByClass<UHazardWeaponComponent>() : nullptr;
	if (!IsValid(Hazard) || Hazard->IsBeingDestroyed() || !Owner->HasAuthority())
	{
		return;
	}
	if (!IsValid(Hazard->GetWeapon()) || Hazard->GetWeapon()->IsActorBeingDestroyed())
	{
		Hazard->ValidateWeapon();
	}
	// Read again because ValidateWeapon may have changed it, and it can still be missing
	// afterwards.
	const AGunBase* Weapon = Hazard->GetWeapon();
	if (!IsValid(Weapon) || Weapon->IsActorBeingDestroyed())
	{
		return;
	}
	const UBeamComponent* Beam = Weapon->FindComponentByClass<UBeamComponent>();
	if (!IsValid(Beam) || Beam->IsBeingDestroyed())
	{
		return;
	}
	GetDamageType();
}
