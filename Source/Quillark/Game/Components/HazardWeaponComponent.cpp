/*
 * Spawns one gun for the owner on the server and destroys it again, with the ordinary and the
 * pooled begin and end calls sharing the same two helpers. The gun pointer replicates, and clients
 * hear of it through OnRepWeapon. Calls that use the gun go through LiveWeapon and do nothing
 * without one; firing also needs authority over the gun, while attaching and moving do not.
 */
#include "Game/Components/HazardWeaponComponent.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Game/Weapons/GunBase.h"
#include "Net/UnrealNetwork.h"

UHazardWeaponComponent::UHazardWeaponComponent()
{
	SetIsReplicatedByDefault(true);
}

void UHazardWeaponComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UHazardWeaponComponent, Weapon);
}

void UHazardWeaponComponent::BeginPlay()
{
	Super::BeginPlay();
	InstantiateWeapon();
}

void UHazardWeaponComponent::PoolBeginPlay()
{
	InstantiateWeapon();
}

void UHazardWeaponComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The gun is an actor of its own and would outlive the hazard if it were not destroyed here.
	DestroyWeapon();
	Super::EndPlay(EndPlayReason);
}

void UHazardWeaponComponent::PoolEndPlay()
{
	DestroyWeapon();
}

AGunBase* UHazardWeaponComponent::LiveWeapon() const
{
	// IsValid also rejects a gun that is already being destroyed, though its pointer is not yet
	// null.
	return IsValid(Weapon) ? Weapon : nullptr;
}

void UHazardWeaponComponent::InstantiateWeapon()
{
	if (LiveWeapon() != nullptr)
	{
		return;
	}
	// The flag also gates calls made by hand: with it off, InstantiateWeapon spawns nothing.
	if (bInstantiateWeaponOnBeginPlay && GetOwner() != nullptr && GetOwner()->HasAuthority())
	{
		ValidateWeapon();
	}
}

AGunBase* UHazardWeaponComponent::ValidateWeapon()
{
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	UClass* Class = WeaponClass.Get();
	if (Owner == nullptr || !Owner->HasAuthority() || World == nullptr || Class == nullptr || !Class->IsChildOf(AGunBase::StaticClass()))
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	// The gun appears at the hazard's own transform, where overlapping collision could otherwise
	// block the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Weapon = World->SpawnActor<AGunBase>(Class, Owner->GetActorTransform(), Params);
	return Weapon;
}

void UHazardWeaponComponent::DestroyWeapon()
{
	if (AGunBase* Gun = LiveWeapon())
	{
		Gun->Destroy();
	}
	Weapon = nullptr;
}

void UHazardWeaponComponent::StartFiring()
{
	if (AGunBase* Gun = LiveWeapon(); Gun != nullptr && Gun->GetLocalRole() == ROLE_Authority)
	{
		Gun->RequestStartFiring();
	}
}

void UHazardWeaponComponent::StopFiring()
{
	if (AGunBase* Gun = LiveWeapon(); Gun != nullptr && Gun->GetLocalRole() == ROLE_Authority)
	{
		Gun->RequestStopFiring();
	}
}

void UHazardWeaponComponent::AttachToComponent(USceneComponent* Component, FName SocketName)
{
	if (AGunBase* Gun = LiveWeapon(); Gun != nullptr && IsValid(Component))
	{
		Gun->AttachToComponent(Component, FAttachmentTransformRules(EAttachmentRule::KeepRelative, true), SocketName);
	}
}

void UHazardWeaponComponent::MountOnComponent(USceneComponent* Component, FName SocketName)
{
	if (AGunBase* Gun = LiveWeapon(); Gun != nullptr && IsValid(Component))
	{
		// Location and rotation snap to the socket, but world scale is kept, so a scaled component
		// does not resize the gun.
		Gun->AttachToComponent(Component, FAttachmentTransformRules(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, true), SocketName);
	}
}

void UHazardWeaponComponent::SetWeaponLocation(FVector Location)
{
	if (AGunBase* Gun = LiveWeapon())
	{
		Gun->SetActorLocation(Location, false, nullptr, ETeleportType::None);
	}
}

void UHazardWeaponComponent::SetWeaponRotation(FRotator Rotation)
{
	if (AGunBase* Gun = LiveWeapon())
	{
		Gun->SetActorRotation(Rotation, ETeleportType::None);
	}
}

void UHazardWeaponComponent::OnRep_Weapon()
{
	// Also runs when the pointer is cleared, so listeners must expect GetWeapon to return null.
	OnRepWeapon.Broadcast();
}
