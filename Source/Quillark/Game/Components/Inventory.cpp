#include "Game/Components/Inventory.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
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
	DOREPLIFETIME(UInventory, XRays);
	DOREPLIFETIME(UInventory, PendingUnlockItems);
}

void UInventory::BeginPlay()
{
	Super::BeginPlay();
	CachedOwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	// Reports every counter the player starts with.
	OnRep_SetKeys();
}

void UInventory::OnRep_SetSaveData()
{
	if (!IsOwnerAlive())
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// Until this machine has handed its own record over, the one here is no copy of its save
	// game's: writing it back would wipe the saved unlocks and bank.
	if (CachedOwnerPlayer->IsLocallyControlled() && bLoaded && SaveGame != nullptr)
	{
		// The save game's weapon traits always win: other code changes them there.
		SaveData.WeaponTraits = SaveGame->InventoryData.WeaponTraits;
		SaveGame->InventoryData = SaveData;
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
	CheckHookShotEnabled();
}

void UInventory::OnRegister()
{
	Super::OnRegister();
	CachedOwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	MetaModifierOwnerComponent = GetOwner() ? GetOwner()->FindComponentByClass<UMetaModifierOwnerComponent>() : nullptr;
	if (MetaModifierOwnerComponent != nullptr)
	{
		MetaModifierOwnerComponent->OnCanSpawnModifier.AddUniqueDynamic(this, &UInventory::HandleCanSpawnMetaModifier);
	}
}

void UInventory::OnUnregister()
{
	if (IsValid(MetaModifierOwnerComponent))
	{
		MetaModifierOwnerComponent->OnCanSpawnModifier.RemoveDynamic(this, &UInventory::HandleCanSpawnMetaModifier);
	}
	MetaModifierOwnerComponent = nullptr;
	Super::OnUnregister();
}

void UInventory::ApplyCurse()
{
	if (MetaModifierOwnerComponent != nullptr)
	{
		MetaModifierOwnerComponent->SpawnRandomMetaModifier(EMetaModifierType::Curse);
	}
}

void UInventory::HandleCanSpawnMetaModifier(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName)
{
	if (OwnerComp != nullptr && UCorvainGameplayStatics::IsCurse(MetaModifierName) && !CanAcceptCurse())
	{
		OwnerComp->RejectSpawnModifier();
	}
}

bool UInventory::CanAcceptCurse()
{
	if (!IsValid(CachedOwnerPlayer) || CachedOwnerPlayer->IsActorBeingDestroyed() || MetaModifierOwnerComponent == nullptr)
	{
		return true;
	}
	int32 CurseCount = 0;
	for (UMetaModifierBaseComponent* Held : MetaModifierOwnerComponent->GetMetaModifiers())
	{
		UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
		if (!IsValid(Modifier) || Modifier->IsBeingDestroyed())
		{
			continue;
		}
		if (Modifier->bRemoveCurses)
		{
			Modifier->ConsumeActivation();
			return false;
		}
		if (UCorvainGameplayStatics::IsCurse(Modifier->CodeName) && !UCorvainGameplayStatics::IsChallengeModifier(Modifier->CodeName))
		{
			++CurseCount;
		}
	}
	if (CurseCount < CurseCountMax)
	{
		return true;
	}
	const USceneComponent* Root = CachedOwnerPlayer->GetRootComponent();
	const FVector WorldPosition = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	FString RoomName;
	FVector RoomPosition;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(CachedOwnerPlayer, -1, RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("malfunction_overflow"), TEXT("level"), RoomName, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition),
		TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition));
	OnInventoryCursesFull.Broadcast(this);
	return false;
}

bool UInventory::IsCursed() const
{
	if (MetaModifierOwnerComponent == nullptr)
	{
		return false;
	}
	for (UMetaModifierBaseComponent* Held : MetaModifierOwnerComponent->GetMetaModifiers())
	{
		if (IsValid(Held) && !Held->IsBeingDestroyed() && UCorvainGameplayStatics::IsCurse(Held->CodeName))
		{
			return true;
		}
	}
	return false;
}
