#include "Game/Components/Inventory.h"

#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "CorvainSaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

UInventory::UInventory()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = false;
	Keys.Init(0, KeyTypeCount);
	PreviousKeys = Keys;
}

void UInventory::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UInventory, Keys);
	DOREPLIFETIME(UInventory, SaveData);
	DOREPLIFETIME(UInventory, SaveDataHandOvers);
	DOREPLIFETIME(UInventory, XRays);
	DOREPLIFETIME(UInventory, PendingUnlockItems);
}

void UInventory::BeginPlay()
{
	Super::BeginPlay();
	CachedOwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	// Reports every counter the player starts with.
	OnRep_SetKeys();
	UCorvainSocialManager* Social = GetOwner() != nullptr && GetOwner()->HasAuthority() ? UCorvainSocialManager::Get(this) : nullptr;
	if (Social != nullptr)
	{
		Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &UInventory::HandleMultiplayerStatusChanged);
	}
}

void UInventory::OnRep_SetSaveData()
{
	if (!IsOwnerAlive())
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// Until the host's copy of this machine's latest record has come, the one here is no copy of
	// its save game's: writing it back would wipe the saved unlocks and bank. Unlocks are never
	// taken back but by a reset, which empties the save game first: a record without one of the
	// saved unlocks is stale and is not written either.
	const bool bHostsCopy = bLoaded && SaveDataHandOversSent > 0 && SaveDataHandOvers >= SaveDataHandOversSent;
	if (CachedOwnerPlayer->IsLocallyControlled() && bHostsCopy && SaveGame != nullptr && !LosesSavedUnlocks(SaveGame->InventoryData))
	{
		// The save game's weapon traits always win: other code changes them there.
		SaveData.WeaponTraits = SaveGame->InventoryData.WeaponTraits;
		SaveGame->InventoryData = SaveData;
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
	CheckHookShotEnabled();
}

bool UInventory::LosesSavedUnlocks(const FInventorySaveData& Saved) const
{
	const auto Loses = [](const TArray<FName>& Kept, const TArray<FName>& Now) { return Kept.ContainsByPredicate([&Now](FName Name) { return !Now.Contains(Name); }); };
	return Loses(Saved.UnlockedItems, SaveData.UnlockedItems) || Loses(Saved.UnlockedMetaModifiers, SaveData.UnlockedMetaModifiers);
}

void UInventory::OnRegister()
{
	Super::OnRegister();
	CachedOwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	MetaModifierOwnerComponent = GetOwner() ? GetOwner()->FindComponentByClass<UMetaModifierOwnerComponent>() : nullptr;
	if (MetaModifierOwnerComponent != nullptr)
	{
		MetaModifierOwnerComponent->OnCanSpawnModifier.AddUniqueDynamic(this, &UInventory::HandleCanSpawnMetaModifier);
		MetaModifierOwnerComponent->OnModifierRemoved.AddUniqueDynamic(this, &UInventory::HandleMetaModifierRemoved);
		MetaModifierOwnerComponent->OnModifierAdded.AddUniqueDynamic(this, &UInventory::HandleMetaModifierAdded);
	}
}

void UInventory::OnUnregister()
{
	if (IsValid(MetaModifierOwnerComponent))
	{
		MetaModifierOwnerComponent->OnCanSpawnModifier.RemoveDynamic(this, &UInventory::HandleCanSpawnMetaModifier);
		MetaModifierOwnerComponent->OnModifierRemoved.RemoveDynamic(this, &UInventory::HandleMetaModifierRemoved);
		MetaModifierOwnerComponent->OnModifierAdded.RemoveDynamic(this, &UInventory::HandleMetaModifierAdded);
	}
	MetaModifierOwnerComponent = nullptr;
	Super::OnUnregister();
}

void UInventory::Reset()
{
	if (IsValid(MetaModifierOwnerComponent))
	{
		MetaModifierOwnerComponent->DestroyAllMetaModifiers();
	}
	RemoveAllItems(true);
	SkillData.Nodes.Empty();
	const bool bServer = GetOwner() != nullptr && GetOwner()->HasAuthority();
	PendingUnlockItems.Empty();
	if (bServer)
	{
		OnUnlockItemsRemoved.Broadcast();
	}
	XRays.Empty();
	Keys.Init(0, KeyTypeCount);
	if (bServer)
	{
		OnRep_SetKeys();
	}
	Super::Reset();
}
