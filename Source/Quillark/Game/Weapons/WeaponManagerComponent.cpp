/*
 * Keeps the list of guns for its owner and passes start, stop and homing requests on to them.
 * Entries arrive through AddWeapon, AddReadyWeapon or ApplyWeaponSettings, and on the authority
 * InstantiateWeapon spawns or adopts the gun and fills both index maps. Entries added too early
 * for that wait in the list and get their turn in the loop of ApplyWeaponSettings. Requests by
 * index or name resolve to a gun pointer first, and an unresolved one is ignored.
 */
#include "Game/Weapons/WeaponManagerComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"

UWeaponManagerComponent::UWeaponManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UWeaponManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	CacheOwnerCharacter();
}

bool UWeaponManagerComponent::HasOwnerAuthority() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr && Owner->HasAuthority();
}

void UWeaponManagerComponent::CacheOwnerCharacter()
{
	OwnerCharacter = Cast<ACorvainCharacter>(GetOwner());
}

AGunBase* UWeaponManagerComponent::InstantiateWeapon(FEnemyWeaponInfo& Info, int32 Index)
{
	UClass* Type = Info.WeaponType.Get();
	// An entry with a ready gun needs a valid WeaponType too, since this test comes before the gun
	// is looked at.
	if (!Type || !Type->IsChildOf(AGunBase::StaticClass()) || !IsValid(Type))
	{
		return nullptr;
	}
	AGunBase* Ready = Info.Weapon.Get();
	const bool bReady = IsValid(Ready);
	AGunBase* Gun = Ready;
	if (!bReady)
	{
		UWorld* World = GetWorld();
		AActor* Owner = GetOwner();
		if (!World)
		{
			return nullptr;
		}
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Params.Owner = Owner;
		Params.Instigator = Cast<APawn>(Owner);
		Gun = Cast<AGunBase>(World->SpawnActor(Type, &FTransform::Identity, Params));
		if (!IsValid(Gun))
		{
			return nullptr;
		}
	}
	// Registered before the gun's construction and begin play run; its entry is set after them.
	WeaponIndexByObject.Add(Gun, Index + 1);
	// Add replaces the value of an existing key, so among entries sharing a name the last
	// registered one wins: with the name at 0 and 2, the map holds 3 and a lookup gives 2.
	WeaponIndexByName.Add(Info.WeaponName, Index + 1);
	if (bReady)
	{
		// A gun made elsewhere keeps its placement; only guns spawned here are attached below.
		return Gun;
	}
	Gun->FinishSpawning(FTransform::Identity);
	Info.Weapon = Gun;
	if (IsValid(OwnerCharacter))
	{
		// KeepRelative reads the identity spawn transform as an offset from the socket or root, so
		// the gun moves there instead of staying at the world origin.
		const FAttachmentTransformRules Rules(EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, true);
		if (!Info.AttachToSocketName.IsNone() && OwnerCharacter->GetMesh())
		{
			Gun->AttachToComponent(OwnerCharacter->GetMesh(), Rules, Info.AttachToSocketName);
		}
		else
		{
			Gun->AttachToComponent(OwnerCharacter->GetRootComponent(), Rules);
		}
	}
	return Gun;
}

int32 UWeaponManagerComponent::AddWeapon(const FEnemyWeaponInfo& WeaponInfo)
{
	if (!HasOwnerAuthority())
	{
		return -1;
	}
	const int32 Index = Weapons.Add(WeaponInfo);
	if (!bSettingsApplied)
	{
		// The entry is kept despite the -1, and ApplyWeaponSettings spawns its gun later. A failed
		// spawn below also returns -1 and leaves its entry in place, so later indices still count
		// it.
		return -1;
	}
	return InstantiateWeapon(Weapons[Index], Index) ? Index : -1;
}

int32 UWeaponManagerComponent::AddReadyWeapon(const FEnemyWeaponInfo& WeaponInfo, AGunBase* InstancedWeapon)
{
	if (!HasOwnerAuthority())
	{
		return -1;
	}
	const int32 Index = Weapons.Add(WeaponInfo);
	Weapons[Index].Weapon = InstancedWeapon;
	if (!HasBegunPlay())
	{
		return -1;
	}
	// With a null InstancedWeapon this spawns a gun from WeaponType instead.
	return InstantiateWeapon(Weapons[Index], Index) ? Index : -1;
}

void UWeaponManagerComponent::ApplyWeaponSettings(const FEnemyWeaponSettings& Settings)
{
	if (bSettingsApplied)
	{
		return;
	}
	// Entries added earlier keep their places: after one early AddWeapon at index 0, two weapons
	// from the settings get 1 and 2.
	Weapons.Append(Settings.Weapons);
	// Attaching needs the character, and this method may be called before BeginPlay has cached it.
	CacheOwnerCharacter();
	if (!HasOwnerAuthority())
	{
		return;
	}
	for (int32 Index = 0; Index < Weapons.Num(); ++Index)
	{
		InstantiateWeapon(Weapons[Index], Index);
	}
	bSettingsApplied = true;
}

AGunBase* UWeaponManagerComponent::GetWeapon(int32 Index) const
{
	return Weapons.IsValidIndex(Index) ? Weapons[Index].Weapon.Get() : nullptr;
}

AGunBase* UWeaponManagerComponent::GetWeaponByName(FName WeaponName) const
{
	return GetWeapon(GetIndexFromWeaponName(WeaponName));
}

int32 UWeaponManagerComponent::GetIndexFromWeapon(AGunBase* Weapon) const
{
	if (!IsValid(Weapon))
	{
		return -1;
	}
	const int32* Found = WeaponIndexByObject.Find(Weapon);
	return Found && *Found > 0 ? *Found - 1 : -1;
}

int32 UWeaponManagerComponent::GetIndexFromWeaponName(FName WeaponName) const
{
	// A listed entry that never got through InstantiateWeapon is not in the map, so its name gives
	// -1 although its index is valid.
	const int32* Found = WeaponIndexByName.Find(WeaponName);
	return Found && *Found > 0 ? *Found - 1 : -1;
}

FName UWeaponManagerComponent::GetWeaponAttachmentSocketName(int32 Index) const
{
	return Weapons.IsValidIndex(Index) ? Weapons[Index].AttachToSocketName : NAME_None;
}

AGunBase* UWeaponManagerComponent::GetCurrentlyFiringWeapon() const
{
	for (const FEnemyWeaponInfo& Entry : Weapons)
	{
		AGunBase* Gun = Entry.Weapon.Get();
		if (IsValid(Gun) && Gun->IsCurrentlyFiring())
		{
			return Gun;
		}
	}
	return nullptr;
}

void UWeaponManagerComponent::RequestWeaponStartFiring(int32 WeaponIndex) { RequestWeaponStartFiring(GetWeapon(WeaponIndex)); }
void UWeaponManagerComponent::RequestWeaponStartFiringByName(FName WeaponName) { RequestWeaponStartFiring(GetWeaponByName(WeaponName)); }
void UWeaponManagerComponent::RequestWeaponStopFiring(int32 WeaponIndex) { RequestWeaponStopFiring(GetWeapon(WeaponIndex)); }
void UWeaponManagerComponent::RequestWeaponStopFiringByName(FName WeaponName) { RequestWeaponStopFiring(GetWeaponByName(WeaponName)); }

void UWeaponManagerComponent::RequestWeaponStartFiring(AGunBase* Gun)
{
	if (IsValid(Gun))
	{
		Gun->RequestStartFiring();
	}
}

void UWeaponManagerComponent::RequestWeaponStopFiring(AGunBase* Gun)
{
	if (IsValid(Gun))
	{
		Gun->RequestStopFiring();
	}
}

void UWeaponManagerComponent::SetWeaponHomingTarget(AActor* Target)
{
	if (!IsValid(Target))
	{
		return;
	}
	// Only guns present now receive the target; one added later needs another call.
	for (const FEnemyWeaponInfo& Entry : Weapons)
	{
		if (AGunBase* Gun = Entry.Weapon.Get(); IsValid(Gun))
		{
			Gun->HomingTarget = Target->GetRootComponent();
		}
	}
}

void UWeaponManagerComponent::StopFiringAllWeapons()
{
	for (const FEnemyWeaponInfo& Entry : Weapons)
	{
		RequestWeaponStopFiring(Entry.Weapon.Get());
	}
}
