// The progress analytics: a snapshot of the local player's build sent with an event.
#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
	// Reads one modifier count from the player's connection component. A missing component is
	// reported by the ensure and counted as 0, so the rest of the event is still sent.
	int32 CountConnected(const APlayerCharacter& Player, EMetaModifierType Type)
	{
		const UMetaModifierConnectionComponent* Connection = Player.GetMetaModifierConnection();
		if (!ensureMsgf(Connection != nullptr, TEXT("The player %s has no meta-modifier connection component, which its constructor makes"), *Player.GetName()))
		{
			return 0;
		}
		return Connection->GetMetaModifierCountOfType(Type);
	}

	int32 KeyAmount(const APlayerCharacter& Player, EInventoryKeyType Key)
	{
		return Player.Inventory->GetKeyAmount(Key);
	}

	// Joins the class names of the pocketed items with commas, in pocket order. Empty pockets are
	// skipped, so items of classes A and B in pockets 0 and 2 give "A,B"; no pockets component
	// gives an empty string.
	FString PocketClassNames(const APlayerCharacter& Player)
	{
		const UPocketsComponent* Pockets = Player.FindComponentByClass<UPocketsComponent>();
		FString Names;
		for (int32 Index = 0; Pockets != nullptr && Index < Pockets->GetPocketCount(); ++Index)
		{
			if (const AActor* Item = Pockets->GetPocketItem(Index))
			{
				// The separator goes before a name, and only once Names holds something, so
				// skipped pockets leave no stray commas.
				Names += (Names.IsEmpty() ? TEXT("") : TEXT(",")) + Item->GetClass()->GetName();
			}
		}
		return Names;
	}
}

void UProgressManager::SendProgressAnalytics(const UObject* WorldContextObject, const FString& EventName, const FString& ExtraKey, const FString& ExtraValue)
{
	const APlayerCharacter* Player = UCorvainHelperLibrary::GetLocalPlayerCharacter(WorldContextObject);
	FCorvainAnalyticsEventBuilder Builder;
	// Nothing is gathered or sent without a local player and a provider. The code below
	// dereferences Player on the strength of this check.
	if (!IsValid(Player) || !Builder.HasProvider())
	{
		return;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(WorldContextObject);
	const UHealthComponent* Health = Player->GetHealthComponent();
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	const APlayerWeapon* Gun = Player->GetCurrentWeapon(EWeaponCategory::MainWeapon);
	// Names and values go in by alternating Add calls, so each name must stay directly before its
	// value. Where a name has a type prefix, the value after it has to match.
	Builder.Add(TEXT("biome"));
	// A missing object gives None or 0 instead of dropping the pair, which keeps the set of names
	// the same from event to event.
	Builder.Add(Biomes != nullptr ? Biomes->GetCurrentBiomeName() : NAME_None);
	Builder.Add(TEXT("float:max_health"));
	Builder.Add(Health != nullptr ? Health->GetMaxHealth() : 0.f);
	// Each row ties an event name to the modifier type counted for it; another count needs only
	// another row. Note that "malfunctions" counts the Curse type.
	const TPair<const TCHAR*, EMetaModifierType> Counted[] = {
		{TEXT("int32:artefacts"), EMetaModifierType::Artefact},
		{TEXT("int32:suit_nodes"), EMetaModifierType::SkillTreeNode},
		{TEXT("int32:stat_upgrades"), EMetaModifierType::StatUpgrade},
		{TEXT("int32:parasites"), EMetaModifierType::Parasite},
		{TEXT("int32:malfunctions"), EMetaModifierType::Curse},
	};
	for (const TPair<const TCHAR*, EMetaModifierType>& Count : Counted)
	{
		Builder.Add(Count.Key);
		Builder.Add(CountConnected(*Player, Count.Value));
	}
	Builder.Add(TEXT("int32:proficiency_level"));
	Builder.Add(Player->ProficiencyComponent->Level);
	Builder.Add(TEXT("int32:money"));
	Builder.Add(KeyAmount(*Player, EInventoryKeyType::Currency));
	Builder.Add(TEXT("float:clarity"));
	Builder.Add(Social != nullptr ? Social->GetClarity() : 0.f);
	Builder.Add(TEXT("int32:door_keys"));
	Builder.Add(KeyAmount(*Player, EInventoryKeyType::DoorKey));
	Builder.Add(TEXT("weapon"));
	// The class name, not the instance name, so two guns of one class report the same value.
	Builder.Add(Gun != nullptr ? Gun->GetClass()->GetFName() : NAME_None);
	Builder.Add(TEXT("string[]:consumables"));
	Builder.Add(PocketClassNames(*Player));
	// The caller's pair is added only when it has a name; an empty ExtraValue is still sent.
	if (!ExtraKey.IsEmpty())
	{
		Builder.Add(ExtraKey);
		Builder.Add(ExtraValue);
	}
	Builder.Send(EventName);
}
