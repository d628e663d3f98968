// Giving a player an ability or an item outside the pickups' own paths (content and the relay).
#include "CorvainGameplayStatics.h"

#include "GameplayAbility.h"
#include "Engine/World.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/WeaponCollectibleMetaModifier.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"

// Puts an ability or an item straight into a player's possession, given only its class. Abilities
// are granted through the ability system and then recorded in the inventory. Items are spawned
// into the player's world first and then handed over: weapons through a weapon swap, collectibles
// through a forced collect. Unsuitable input ends either call silently, so callers get no sign
// that nothing was given.
void UCorvainGameplayStatics::PlayerGiveAbility(APlayerCharacter* PlayerCharacter, TSubclassOf<UGameplayAbility> AbilityClass, int32 Level)
{
	UClass* Class = AbilityClass.Get();
	if (!IsValid(PlayerCharacter) || Class == nullptr || !Class->IsChildOf(UGameplayAbility::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return;
	}
	UPlayerAbilitySystemComponent* AbilitySystem = Cast<UPlayerAbilitySystemComponent>(PlayerCharacter->GetAbilitySystemComponent());
	if (AbilitySystem == nullptr)
	{
		return;
	}
	// A negative level stands for the default: -1 is granted as 2, while 0 stays 0.
	const int32 GrantedLevel = Level < 0 ? 2 : Level;
	// Only the game's own abilities have a grant record.
	if (!Class->IsChildOf(UGameplayAbility_Corvain::StaticClass()))
	{
		return;
	}
	FCorvainGameplayAbilityBindInfo BindInfo;
	BindInfo.GameplayAbilityClass = Class;
	BindInfo.AbilityLevel = GrantedLevel;
	UCorvainAbilitySystemComponent::GrantGameplayAbility(AbilitySystem, BindInfo);
	// Saved with the same level that was granted, so the inventory record and the live ability
	// agree.
	PlayerCharacter->Inventory->SaveAbility(Class, GrantedLevel);
}

void UCorvainGameplayStatics::PlayerCollectActorOfClass(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass)
{
	UClass* Class = ActorClass.Get();
	UWorld* World = IsValid(PlayerCharacter) ? PlayerCharacter->GetWorld() : nullptr;
	if (World == nullptr || Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	FActorSpawnParameters Params;
	// Without this override, blocking geometry at the spawn point could move the actor or refuse
	// the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	if (!Class->IsChildOf(APlayerWeapon::StaticClass()))
	{
		const USceneComponent* Root = PlayerCharacter->GetRootComponent();
		// Collectibles appear where the player stands; a player without a root component falls
		// back to the world origin.
		const FTransform Where = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
		ACollectibleBase* Collectible = Cast<ACollectibleBase>(World->SpawnActor(Class, &Where, Params));
		if (Collectible != nullptr)
		{
			PlayerCharacter->Inventory->UnlockItem(Class);
			Collectible->ForceCollect(PlayerCharacter);
		}
		return;
	}
	// Set in the spawn parameters, so the weapon already knows its owner and instigator when its
	// own startup code runs.
	Params.Owner = PlayerCharacter;
	Params.Instigator = PlayerCharacter;
	APlayerWeapon* Weapon = Cast<APlayerWeapon>(World->SpawnActor(Class, &FTransform::Identity, Params));
	if (IsValid(Weapon))
	{
		PlayerCharacter->SwapWeapon(Weapon, Class, {}, {});
	}
}
