#include "Game/Components/Inventory.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameplayAbility.h"
#include "AbilitySystemComponent.h"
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
	if (!IsValid(CachedOwnerPlayer) || CachedOwnerPlayer->IsActorBeingDestroyed() || !CachedOwnerPlayer->IsLocallyControlled() || !bLoaded)
	{
		// Until this machine has handed its own record over, the one here is no copy of its
		// save game's: writing it back would wipe the saved unlocks and bank.
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	// The save game's weapon traits always win: other code changes them there.
	SaveData.WeaponTraits = SaveGame->InventoryData.WeaponTraits;
	SaveGame->InventoryData = SaveData;
	SaveGame->MarkAsDirty(ESavePriority::High);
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

void UInventory::SaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel)
{
	ServerSaveAbility(AbilityClass, AbilityLevel);
}

void UInventory::ServerSaveAbility_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel)
{
	const UClass* Class = AbilityClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UGameplayAbility::StaticClass()))
	{
		return;
	}
	if (!IsGrantedToOwner(AbilityClass, AbilityLevel))
	{
		int32 HeldBack = 0;
		if (RefusedAbilityWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogTemp, Warning, TEXT("%s: refused to save ability %s at level %d: its player was not granted it (%d more held back since the last warning)"),
				*GetNameSafe(GetOwner()), *Class->GetName(), AbilityLevel, HeldBack);
		}
		return;
	}
	// One entry per ability class, so the list is bounded by the classes that exist.
	const FName AbilityName = Class->GetFName();
	for (FInventoryGameplayAbility& Entry : SaveData.GameplayAbilities)
	{
		if (Entry.AbilityName == AbilityName)
		{
			Entry.AbilityLevel = AbilityLevel;
			return;
		}
	}
	FInventoryGameplayAbility& Learned = SaveData.GameplayAbilities.AddDefaulted_GetRef();
	Learned.AbilityName = AbilityName;
	Learned.AbilityLevel = AbilityLevel;
}

bool UInventory::IsGrantedToOwner(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const
{
	// The host saves what its own player learns as it grants it; a client's word is checked
	// against the abilities the host granted that client's player.
	const APawn* Owner = Cast<APawn>(GetOwner());
	if (Owner == nullptr || Owner->IsLocallyControlled())
	{
		return true;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	UAbilitySystemComponent* Abilities = Player != nullptr ? Player->GetAbilitySystemComponent() : nullptr;
	const FGameplayAbilitySpec* Spec = Abilities != nullptr ? Abilities->FindAbilitySpecFromClass(AbilityClass) : nullptr;
	return Spec != nullptr && Spec->Level == AbilityLevel;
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
