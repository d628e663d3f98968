#include "Game/Debug/CorvainCheatManager.h"

#include "ClassUtil.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Say/SayManagerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "UI/Map/MinimapPainter.h"

UCorvainCheatManager::UCorvainCheatManager()
{
	DebugCameraControllerClass = ACorvainDebugCameraController::StaticClass();
}

UCorvainCheatManager::UCorvainCheatManager(const FObjectInitializer& ObjectInitializer)
	: UCheatManager(ObjectInitializer)
{
	DebugCameraControllerClass = ACorvainDebugCameraController::StaticClass();
}

void UCorvainCheatManager::InitDebugSettings()
{
	bool bEnabled = false;
	if (GConfig == nullptr || !GConfig->GetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), bEnabled, GEditorPerProjectIni))
	{
		bEnabled = false;
	}
	bDebugKeysEnabled = bEnabled;
	ApplyDebugSettings();
}

APlayerCharacter* UCorvainCheatManager::GetCheatPlayer() const
{
	const APlayerController* Controller = GetPlayerController();
	APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	return IsValid(Player) ? Player : nullptr;
}

UPlayerAbilitySystemComponent* UCorvainCheatManager::GetCheatAbilities() const
{
	const APlayerCharacter* Player = GetCheatPlayer();
	UPlayerAbilitySystemComponent* Abilities = Player != nullptr ? Cast<UPlayerAbilitySystemComponent>(Player->AbilitySystemComponent) : nullptr;
	return IsValid(Abilities) ? Abilities : nullptr;
}

void UCorvainCheatManager::RecordAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const
{
	const APlayerCharacter* Player = GetCheatPlayer();
	UInventory* Inventory = Player != nullptr ? Player->Inventory : nullptr;
	if (IsValid(Inventory))
	{
		const bool bGameAbility = AbilityClass.Get() != nullptr && AbilityClass->IsChildOf(UGameplayAbility_Corvain::StaticClass());
		Inventory->SaveAbility(bGameAbility ? AbilityClass : TSubclassOf<UGameplayAbility>(), Level);
	}
}

void UCorvainCheatManager::GiveAndRecord(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	if (Abilities == nullptr)
	{
		return;
	}
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = AbilityClass.Get();
	Info.AbilityLevel = Level;
	UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info);
	RecordAbility(AbilityClass, Level);
}

void UCorvainCheatManager::GivePlayerAbility(const FString& ClassName, int32 Level)
{
	UClass* Class = FClassUtil::GetClassByName(ClassName, true);
	if (Class == nullptr || !Class->IsChildOf(UGameplayAbility::StaticClass()))
	{
		return;
	}
	GiveAndRecord(Class, Level < 0 ? 2 : Level);
}

void UCorvainCheatManager::MaxPlayerAbilities()
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	if (Abilities == nullptr)
	{
		return;
	}
	// Granting replaces specs; walk the classes, not the list being changed.
	TArray<TSubclassOf<UGameplayAbility>> Held;
	for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
	{
		if (Spec.Ability != nullptr)
		{
			Held.Add(Spec.Ability->GetClass());
		}
	}
	for (const TSubclassOf<UGameplayAbility>& AbilityClass : Held)
	{
		GiveAndRecord(AbilityClass, 2);
	}
}

void UCorvainCheatManager::ResetPlayerAbilities()
{
	UPlayerAbilitySystemComponent* Abilities = GetCheatAbilities();
	if (Abilities == nullptr)
	{
		return;
	}
	Abilities->ClearAllAbilities();
	UCorvainAbilitySystemComponent::GrantCorvainAbilities(Abilities, Abilities->DefaultAbilitySet);
	TArray<TPair<TSubclassOf<UGameplayAbility>, int32>> Granted;
	for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
	{
		if (Spec.Ability != nullptr)
		{
			Granted.Emplace(Spec.Ability->GetClass(), Spec.Level);
		}
	}
	for (const TPair<TSubclassOf<UGameplayAbility>, int32>& Entry : Granted)
	{
		RecordAbility(Entry.Key, Entry.Value);
	}
}

void UCorvainCheatManager::SayFromString(const FString& Str)
{
	if (USayManagerComponent* Manager = USayManagerComponent::Get(this))
	{
		Manager->ExecuteCommandString(Str);
	}
}

void UCorvainCheatManager::SaySequence(const FString& SequenceName)
{
	if (USayManagerComponent* Manager = USayManagerComponent::Get(this))
	{
		FSaySequence Sequence;
		Sequence.SequenceName = FName(*SequenceName);
		Manager->StartSequence(Sequence);
	}
}

void UCorvainCheatManager::StartPlayerAI(bool State)
{
	APlayerCharacter::SetAutoPilotEnabled(State);
}

void UCorvainCheatManager::ToggleMinimapUpdate()
{
	if (AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this); IsValid(Painter))
	{
		Painter->SetMinimapUpdateToggle(!Painter->IsMinimapUpdateToggled());
	}
}
