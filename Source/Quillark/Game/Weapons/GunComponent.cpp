/*
 * Resolves the owner pointers once at begin play, so a subclass must call Super::BeginPlay before
 * using them and allow for null when the owner is another class.
 */
#include "Game/Weapons/GunComponent.h"

#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/PlayerWeapon.h"

UGunComponent::UGunComponent()
	: UGunComponent(FObjectInitializer::Get())
{
}

UGunComponent::UGunComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = false;
}

void UGunComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerWeapon = Cast<APlayerWeapon>(GetOwner());
	OwnerGun = Cast<AModularGun>(GetOwner());
}
