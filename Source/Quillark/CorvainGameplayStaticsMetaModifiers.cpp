// The gameplay statics' meta-modifier probabilities: curses, cursed drops, elites and consumables.
#include "CorvainGameplayStatics.h"

#include "BrenholtUtil.h"
#include "CorvainMultiplayerStatics.h"
#include "EngineUtils.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{
	// A total of odds clamped to 0..1; a NaN total (from a NaN in content) gives 0.
	float ClampedOdds(float Total)
	{
		return FMath::IsNaN(Total) ? 0.f : FMath::Clamp(Total, 0.f, 1.f);
	}

	// Searches the components, so it works for an actor of whatever class; ConnectionMember asks
	// the character's accessor instead and needs an ACorvainCharacter.
	const UMetaModifierConnectionComponent* ConnectionByClass(const AActor* Actor)
	{
		return IsValid(Actor) ? Actor->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	}

	const UMetaModifierConnectionComponent* ConnectionMember(const ACorvainCharacter* Character)
	{
		return IsValid(Character) ? Character->GetMetaModifierConnection() : nullptr;
	}

	// For values that scale something down from certainty. An actor without a connection has
	// nothing to scale it, so the result is 1.
	template <typename FunctionType>
	float MultiplierOdds(const UMetaModifierConnectionComponent* Connection, FunctionType&& Value)
	{
		return Connection ? ClampedOdds(Connection->AccumulateModifierMultiplier(Value)) : 1.f;
	}

	// For chances that modifiers add on top of nothing, so a missing connection gives 0, the
	// opposite of MultiplierOdds. Contributions of 0.7 and 0.6 sum to 1.3 and are clamped to 1.
	template <typename FunctionType>
	float SumOdds(const UMetaModifierConnectionComponent* Connection, FunctionType&& Value)
	{
		return Connection ? ClampedOdds(Connection->SumMetaModifierComponents(Value)) : 0.f;
	}

	float ConsumeKeyOdds(const UMetaModifierConnectionComponent* Connection, EInventoryKeyType KeyType)
	{
		return MultiplierOdds(Connection, [KeyType](const UMetaModifierComponent* Modifier) {
			// An empty list means the modifier applies to every key type, not to none.
			const bool bApplies = Modifier->ConsumeKeyTypes.IsEmpty() || Modifier->ConsumeKeyTypes.Contains(KeyType);
			// A modifier that does not apply hands back 1, the neutral value for a multiplier; 0
			// would wipe out the others' contributions.
			return bApplies ? Modifier->ConsumeKeyProbability : 1.f;
		});
	}

	float CursedCurrencyOdds(const APlayerCharacter* Character)
	{
		return SumOdds(ConnectionMember(Character), [](const UMetaModifierComponent* Modifier) { return Modifier->CursedCurrencyProbability; });
	}
}

// Same result as the actor version for the local third-person character; with no such character it
// is 1, through the null checks further down.
float UCorvainGameplayStatics::GetCurseProbability(const UObject* WorldContextObject)
{
	return GetActorCurseProbability(GetLocalThirdPersonPlayerCharacter(WorldContextObject));
}

float UCorvainGameplayStatics::GetActorCurseProbability(const AActor* Actor)
{
	return MultiplierOdds(ConnectionByClass(Actor), [](const UMetaModifierComponent* Modifier) { return Modifier->CurseProbability; });
}

float UCorvainGameplayStatics::GetCursedChestProbability(const UObject* WorldContextObject)
{
	return SumOdds(ConnectionMember(GetLocalThirdPersonPlayerCharacter(WorldContextObject)), [](const UMetaModifierComponent* Modifier) { return Modifier->CursedChestProbability; });
}

float UCorvainGameplayStatics::GetCursedCurrencyProbability(const UObject* WorldContextObject)
{
	return CursedCurrencyOdds(GetLocalThirdPersonPlayerCharacter(WorldContextObject));
}

float UCorvainGameplayStatics::GetCursedHealthProbability(const UObject* WorldContextObject)
{
	return SumOdds(ConnectionMember(GetLocalThirdPersonPlayerCharacter(WorldContextObject)), [](const UMetaModifierComponent* Modifier) { return Modifier->CursedHealthProbability; });
}

float UCorvainGameplayStatics::GetAccumulatedCursedCurrencyProbability(const UObject* WorldContextObject)
{
	// Each player's share is clamped on its own but the sum is not, so the result can reach 2:
	// shares of 0.7 and 0.6 give 1.3. Without a remote player the second share is 0, so the result
	// equals the local one.
	return CursedCurrencyOdds(GetLocalThirdPersonPlayerCharacter(WorldContextObject)) + CursedCurrencyOdds(GetRemoteThirdPersonPlayerCharacter(WorldContextObject));
}

float UCorvainGameplayStatics::GetEliteEnemyProbability(const UObject* WorldContextObject)
{
	return SumOdds(ConnectionMember(GetLocalThirdPersonPlayerCharacter(WorldContextObject)), [](const UMetaModifierComponent* Modifier) { return Modifier->EliteEnemyProbability; });
}

float UCorvainGameplayStatics::GetConsumeConsumableProbability(const UObject* WorldContextObject)
{
	return GetActorConsumeConsumableProbability(GetLocalThirdPersonPlayerCharacter(WorldContextObject));
}

float UCorvainGameplayStatics::GetActorConsumeConsumableProbability(const AActor* Actor)
{
	return MultiplierOdds(ConnectionByClass(Actor), [](const UMetaModifierComponent* Modifier) { return Modifier->ConsumeConsumableProbability; });
}

float UCorvainGameplayStatics::GetConsumeKeyProbability(const UObject* WorldContextObject, EInventoryKeyType KeyType)
{
	return GetActorConsumeKeyProbability(GetLocalThirdPersonPlayerCharacter(WorldContextObject), KeyType);
}

float UCorvainGameplayStatics::GetActorConsumeKeyProbability(const AActor* Actor, EInventoryKeyType KeyType)
{
	return ConsumeKeyOdds(ConnectionByClass(Actor), KeyType);
}

float UCorvainGameplayStatics::GetCurrencyAdditionalLifeSpan(const UObject* WorldContextObject)
{
	const ABasePlayerCharacter* Character = Cast<ABasePlayerCharacter>(GetLocalPlayerPawn(WorldContextObject, 0));
	// The connection only decides whether the character takes part; the values summed below come
	// from its components, not from the connection's list.
	if (Character == nullptr || Character->GetMetaModifierConnection() == nullptr)
	{
		return 0.f;
	}
	// Every meta-modifier component of the character counts here, also one being destroyed.
	TArray<UMetaModifierComponent*> Modifiers;
	Character->GetComponents(Modifiers);
	float Total = 0.f;
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		Total += Modifier->CurrencyAdditionalLifeSpan;
	}
	return Total;
}

float UCorvainGameplayStatics::GetCurrencyTotalLifeSpan(const UObject* WorldContextObject, float MinLifeSpan, float MaxLifeSpan, float MultiplayerIncrease)
{
	// One draw per call whatever the result, so callers that count on the generator's sequence
	// see it advance the same way every time.
	const int32 Draw = FMath::Rand();
	// The draw is scaled to a fraction of the range between minimum and maximum. With 10 and 20, a
	// draw of 16384 scales to about 0.5 and gives about 15, to which the modifiers' additional
	// life span is added. That addition can carry the result past MaxLifeSpan.
	const float LifeSpan = static_cast<float>(Draw) * 3.0518509e-05f * (MaxLifeSpan - MinLifeSpan) + MinLifeSpan + GetCurrencyAdditionalLifeSpan(WorldContextObject);
	// The increase is tested first, so a zero or negative one is ignored without asking about
	// multiplayer.
	const bool bAddMultiplayer = MultiplayerIncrease > 0.f && UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject);
	return bAddMultiplayer ? LifeSpan + MultiplayerIncrease : LifeSpan;
}

void UCorvainGameplayStatics::GetAllMetaModifiersOfType(EMetaModifierType Type, TArray<FName>& OutMetaModifiers)
{
	GetAllMetaModifiersOfTypes(TSet<EMetaModifierType>{Type}, OutMetaModifiers);
}

void UCorvainGameplayStatics::GetAllMetaModifiersOfTypes(const TSet<EMetaModifierType>& Types, TArray<FName>& OutMetaModifiers)
{
	GetItemDefinitionCodeNames(EItemDefinitionTable::All, Types, OutMetaModifiers);
}

// Joins two lists of the pawn: the connected modifiers, which may each have selected a code name
// to disable, and the owned modifiers, among which that name is looked up. Matches are added to
// OutDisabledMetaMods, which is not emptied first, so a caller wanting only this player's result
// must pass an empty array.
void UCorvainGameplayStatics::GetDisabledMetaModifiers(APlayerController* PlayerController, TArray<UMetaModifierComponent*>& OutDisabledMetaMods)
{
	const APawn* Pawn = IsValid(PlayerController) ? PlayerController->GetPawn() : nullptr;
	const UMetaModifierConnectionComponent* Connection = Pawn ? Pawn->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	const UMetaModifierOwnerComponent* Owner = Pawn ? Pawn->FindComponentByClass<UMetaModifierOwnerComponent>() : nullptr;
	// Both components are needed, one for the selections and one for the candidates; lacking
	// either, the out array stays as it was.
	if (Connection == nullptr || Owner == nullptr)
	{
		return;
	}
	TArray<UMetaModifierComponent*> Connected;
	Connection->GetConnectedMetaModifiers(Connected);
	const TArray<UMetaModifierBaseComponent*> Owned = Owner->GetMetaModifiers();
	for (const UMetaModifierComponent* Modifier : Connected)
	{
		// A modifier disables something only if it lists types it may disable and a selection has
		// been made. Skipping a none selection also keeps it from matching candidates that have no
		// code name.
		if (Modifier->DisableMetaModifierTypes.IsEmpty() || Modifier->SelectedDisabledMetaModifier.IsNone())
		{
			continue;
		}
		// The search goes on after a match, so several owned modifiers with the same code name are
		// all reported.
		for (UMetaModifierBaseComponent* Candidate : Owned)
		{
			UMetaModifierComponent* Disabled = Cast<UMetaModifierComponent>(Candidate);
			if (Disabled && Disabled->CodeName == Modifier->SelectedDisabledMetaModifier)
			{
				// Two connected modifiers may have selected the same target, which must appear
				// once.
				OutDisabledMetaMods.AddUnique(Disabled);
			}
		}
	}
}

// This and the following typed lookups work from the modifier's definition, not from a live
// component, so they need no world or player. A name without a definition gives the caller's
// default.
float UCorvainGameplayStatics::GetMetaModifierFloat(FName MetaModifierName, FName FieldName, float DefaultValue)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(MetaModifierName);
	return Definition ? Definition->GetSpawnArgFloat(FieldName, DefaultValue) : DefaultValue;
}

int32 UCorvainGameplayStatics::GetMetaModifierInt(FName MetaModifierName, FName FieldName, int32 DefaultValue)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(MetaModifierName);
	return Definition ? Definition->GetSpawnArgInt(FieldName, DefaultValue) : DefaultValue;
}

FString UCorvainGameplayStatics::GetMetaModifierString(FName MetaModifierName, FName FieldName, const FString& DefaultValue)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(MetaModifierName);
	return Definition ? FindSpawnArgString(Definition->SpawnArgs, FieldName, DefaultValue) : DefaultValue;
}

FLinearColor UCorvainGameplayStatics::GetMetaModifierColor(FName MetaModifierName, FName FieldName, FLinearColor DefaultValue)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(MetaModifierName);
	return Definition ? Definition->GetSpawnArgColor(FieldName, DefaultValue) : DefaultValue;
}

// There is no default to pass here: an unknown name gives an empty text, which GetMetaModifierName
// and GetMetaModifierDescription hand on.
FText UCorvainGameplayStatics::GetMetaModifierText(FName ArtefactName, FName FieldName)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	return Definition ? Definition->GetSpawnArgText(FieldName) : FText();
}

FText UCorvainGameplayStatics::GetMetaModifierName(FName ArtefactName)
{
	return GetMetaModifierText(ArtefactName, FMetaModifierDefinition::NameArg);
}

FText UCorvainGameplayStatics::GetMetaModifierDescription(FName ArtefactName)
{
	return GetMetaModifierText(ArtefactName, FMetaModifierDefinition::DescriptionArg);
}

TSoftObjectPtr<UObject> UCorvainGameplayStatics::GetMetaModifierIcon(FName ArtefactName, int32 Index)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	if (Definition == nullptr)
	{
		return nullptr;
	}
	// Only index 2 selects the second icon; other values, 0 and negatives included, fall back to
	// the first.
	const FName IconArg = Index == 2 ? FMetaModifierDefinition::Icon2Arg : FMetaModifierDefinition::Icon1Arg;
	// The path is wrapped in a soft pointer, so asking for an icon does not load it; the caller
	// must do that before using the asset.
	return TSoftObjectPtr<UObject>(FSoftObjectPath(FindSpawnArgString(Definition->SpawnArgs, IconArg, FString())));
}

TSet<FName> UCorvainGameplayStatics::GetMetaModifierNameSet(FName ArtefactName, FName ArrayName) const
{
	TSet<FName> Names;
	if (const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName))
	{
		Definition->GetSpawnArgNameSet(ArrayName, Names);
	}
	return Names;
}

// An unknown name gives None. The type questions below compare with specific types, so they answer
// false for such a name without a check of their own.
EMetaModifierType UCorvainGameplayStatics::GetMetaModifierType(FName ArtefactName)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	return Definition ? Definition->Type : EMetaModifierType::None;
}

bool UCorvainGameplayStatics::IsCurse(FName ArtefactName)
{
	return IsCurseDefinition(ArtefactName);
}

bool UCorvainGameplayStatics::IsChallengeModifier(FName MetaModifierName)
{
	return IsChallengeModifierDefinition(MetaModifierName);
}

bool UCorvainGameplayStatics::IsParasite(FName ArtefactName)
{
	return GetMetaModifierType(ArtefactName) == EMetaModifierType::Parasite;
}

bool UCorvainGameplayStatics::IsSkillNode(FName ArtefactName)
{
	return GetMetaModifierType(ArtefactName) == EMetaModifierType::SkillTreeNode;
}

bool UCorvainGameplayStatics::IsPermanentModifier(FName MetaModifierName)
{
	// Either test is enough: being a challenge modifier by its definition, or having the permanent
	// curse type.
	return IsChallengeModifierDefinition(MetaModifierName) || GetMetaModifierType(MetaModifierName) == EMetaModifierType::TTPermanentCurse;
}

bool UCorvainGameplayStatics::IsPositiveModifier(FName ArtefactName)
{
	const EMetaModifierType Type = GetMetaModifierType(ArtefactName);
	// The weapon mod test covers four types; positive challenges are added here, so
	// IsWeaponModTypePositive stays limited to weapon mods.
	return IsWeaponModTypePositive(Type) || Type == EMetaModifierType::Challenge_Positive;
}

// Relies on the enum's order: a value declared between these two bounds counts as a weapon mod, so
// new types must be placed with care. IsWeaponModTypeShop depends on the order in the same way.
bool UCorvainGameplayStatics::IsWeaponModType(EMetaModifierType ModType)
{
	return ModType >= EMetaModifierType::WeaponMod_Pos_Req && ModType <= EMetaModifierType::WeaponMod_Neg_Free_Shop;
}

// Lists its types one by one instead of using a range, so a new free type has to be added here by
// hand. The same goes for IsWeaponModTypePositive.
bool UCorvainGameplayStatics::IsWeaponModTypeFree(EMetaModifierType ModType)
{
	return ModType == EMetaModifierType::WeaponMod_Pos_Free || ModType == EMetaModifierType::WeaponMod_Neg_Free || ModType == EMetaModifierType::WeaponMod_Pos_Free_Shop
		|| ModType == EMetaModifierType::WeaponMod_Neg_Free_Shop;
}

bool UCorvainGameplayStatics::IsWeaponModTypePositive(EMetaModifierType ModType)
{
	return ModType == EMetaModifierType::WeaponMod_Pos_Req || ModType == EMetaModifierType::WeaponMod_Pos_Free || ModType == EMetaModifierType::WeaponMod_Pos_Req_Shop
		|| ModType == EMetaModifierType::WeaponMod_Pos_Free_Shop;
}

bool UCorvainGameplayStatics::IsWeaponModTypeShop(EMetaModifierType ModType)
{
	return ModType >= EMetaModifierType::WeaponMod_Pos_Req_Shop && ModType <= EMetaModifierType::WeaponMod_Neg_Free_Shop;
}

void UCorvainGameplayStatics::SpawnLoot(AActor* Initiator, const FTransform& Transform, ECollectibleDropGroup LootGroup, int32 LootCount, float LootProbability, bool bFlyOut)
{
	FLootSpawnDefinition Definition;
	Definition.LootGroup = LootGroup;
	Definition.LootProbability = LootProbability;
	Definition.LootCount = LootCount;
	Definition.Transform = Transform;
	Definition.bFlyOut = bFlyOut;
	Definition.Source = Initiator;
	// The lambda captures the local definition by reference, so it must run before this function
	// returns; it cannot be kept for later. SpawnSpecificLoot has the same constraint.
	WithLootSpawnerComponent(Initiator, [&](ULootSpawnerComponent& Spawner) { Spawner.Server_SpawnLoot(Definition); });
}

void UCorvainGameplayStatics::SpawnSpecificLoot(AActor* Initiator, FVector SpawnLocation, FRotator SpawnRotation, const FLootResult& LootResult, ECollectibleSpawnPolicy SpawnPolicy, AActor* Instigator, bool bFlyOut)
{
	// Checked up front because the initiator's class is read below, before the spawner component
	// is looked for.
	if (!IsValid(Initiator))
	{
		return;
	}
	FLootSpawnDefinition Definition;
	// The loot result is already decided by the caller, so the definition asks for exactly one
	// drop with certainty. The loot group is left at its default.
	Definition.LootProbability = 1.f;
	Definition.LootCount = 1;
	Definition.Transform = FTransform(SpawnRotation, SpawnLocation, FVector::OneVector);
	Definition.Source = Initiator;
	Definition.SourceClass = Initiator->GetClass();
	Definition.Instigator = Instigator;
	Definition.bFlyOut = bFlyOut;
	Definition.SpawnPolicy = SpawnPolicy;
	WithLootSpawnerComponent(Initiator, [&](ULootSpawnerComponent& Spawner) { Spawner.Server_SpawnSpecificLoot(Definition, LootResult); });
}

namespace
{
	// The combined probability of the actor's connected modifiers that name the feature; false
	// when none names it.
	bool FindFeatureProbability(const AActor* Actor, FName FeatureName, float& OutProbability)
	{
		// 1 is the neutral start for the products below, and it is also what remains when the
		// function returns false; callers must go by the return value to tell that apart from a
		// real probability of 1.
		OutProbability = 1.f;
		bool bNamed = false;
		// A none feature name is refused here, since it would otherwise match every modifier whose
		// feature fields are unset.
		const UMetaModifierConnectionComponent* Connection = IsValid(Actor) && !FeatureName.IsNone() ? Actor->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
		if (Connection == nullptr)
		{
			return false;
		}
		TArray<UMetaModifierComponent*> Modifiers;
		Connection->GetConnectedMetaModifiers(Modifiers);
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			if (!IsValid(Modifier))
			{
				continue;
			}
			// The two tests are separate, not alternatives, so a modifier naming the feature in
			// both fields contributes twice. Being a product, the result does not depend on the
			// modifiers' order.
			if (Modifier->FeatureDisabled == FeatureName)
			{
				bNamed = true;
				// A chance of disabling counts as its complement. One modifier disabling with 0.25
				// and another enabling with 0.5 give 0.75 * 0.5 = 0.375.
				OutProbability *= 1.f - Modifier->FeatureDisabledProbability;
			}
			if (Modifier->FeatureEnabled == FeatureName)
			{
				bNamed = true;
				OutProbability *= Modifier->FeatureEnabledProbability;
			}
		}
		return bNamed;
	}
}

bool UCorvainGameplayStatics::IsFeatureEnabledForActor(const AActor* Actor, FName FeatureName, bool bDefaultValue)
{
	float Probability = 1.f;
	// Without a modifier naming the feature the answer is certain: no draw, so what asks every
	// frame (the crosshair) does not move the shared random stream that level generation reads.
	if (!FindFeatureProbability(Actor, FeatureName, Probability))
	{
		return bDefaultValue;
	}
	// Each call rolls anew, so with a probability between 0 and 1 two calls in a row can disagree.
	// A caller that needs a steady answer has to keep the first one.
	return UKismetMathLibrary::RandomBoolWithWeight(Probability);
}

bool UCorvainGameplayStatics::IsFeatureEnabledForPlayer(const APlayerController* PlayerController, FName FeatureName, bool bDefaultValue)
{
	// A controller without a pawn also ends in the default, because the actor version finds no
	// connection on a null actor.
	return PlayerController != nullptr ? IsFeatureEnabledForActor(PlayerController->GetPawn(), FeatureName, bDefaultValue) : bDefaultValue;
}

bool UCorvainGameplayStatics::IsFeatureEnabled(const UObject* WorldContextObject, FName FeatureName, bool bDefaultValue)
{
	const APlayerController* LocalController = GetLocalPlayerController(WorldContextObject, 0);
	// A missing local controller gives false even if bDefaultValue is true; the default applies
	// only once there is a controller to ask about.
	return LocalController != nullptr && IsFeatureEnabledForPlayer(LocalController, FeatureName, bDefaultValue);
}

// Gives the combined probability itself without rolling, so repeated calls agree while the
// modifiers stay the same, and the random stream is not moved.
float UCorvainGameplayStatics::GetFeatureEnabledProbability(const AActor* Actor, FName FeatureName, float DefaultProbability)
{
	float Probability = 1.f;
	return FindFeatureProbability(Actor, FeatureName, Probability) ? Probability : DefaultProbability;
}

// Works by veto: one valid modifier with the flag off turns the minigame off, however many others
// leave it on. A character without modifiers has it enabled, an invalid character does not.
bool UCorvainGameplayStatics::IsReloadMinigameEnabled(ACorvainCharacter* Character)
{
	if (!IsValid(Character))
	{
		return false;
	}
	for (const UMetaModifierComponent* Modifier : Character->GetMetaModifiers())
	{
		if (IsValid(Modifier) && !Modifier->bReloadMinigameEnabled)
		{
			return false;
		}
	}
	return true;
}

// The same veto as for the reload minigame, applied to the critical hit flag.
bool UCorvainGameplayStatics::IsCriticalHitEnabled(ACorvainCharacter* Character)
{
	if (!IsValid(Character))
	{
		return false;
	}
	for (const UMetaModifierComponent* Modifier : Character->GetMetaModifiers())
	{
		if (IsValid(Modifier) && !Modifier->bCriticalHitEnabled)
		{
			return false;
		}
	}
	return true;
}

bool UCorvainGameplayStatics::IsHealthBarScrambled(const APlayerController* PlayerController)
{
	// The default is false, so the bar is scrambled only when a connected modifier names this
	// feature. The answer may be a random roll, with the same caveat about repeated calls as
	// IsFeatureEnabledForActor.
	return IsFeatureEnabledForPlayer(PlayerController, TEXT("ScrambledHealthBar"), false);
}

// Gathers flat additions and factors in one pass, then applies the combined factor to the cost
// including the additions, so the modifiers' order does not matter. For a clarity of 10, an
// addition of 2 and factors 1.5 and 0.8, the factor is 1 + 0.5 - 0.2 = 1.3, the cost 12 * 1.3 =
// 15.6, and the result 16.
float UCorvainGameplayStatics::FilterClarityCost(APlayerCharacter* PlayerCharacter, float Clarity)
{
	float Cost = Clarity;
	const UMetaModifierConnectionComponent* Connection = IsValid(PlayerCharacter) ? PlayerCharacter->GetMetaModifierConnection() : nullptr;
	if (Connection != nullptr)
	{
		TArray<UMetaModifierComponent*> Modifiers;
		Connection->GetConnectedMetaModifiers(Modifiers);
		float Factor = 1.f;
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			if (Modifier->bModifyClarityCostAdditiveMode)
			{
				Cost += Modifier->ModifyClarityCost;
			}
			else
			{
				// Only the distance from 1 is added, so factors add up instead of compounding, and
				// a factor of 1 changes nothing.
				Factor += Modifier->ModifyClarityCost - 1.f;
			}
		}
		// Several strong reductions can push the sum below zero: two factors of 0.4 give 1 - 0.6 -
		// 0.6 = -0.2. The floor at 0 makes the cost free instead of turning its sign.
		Cost *= FMath::Max(Factor, 0.f);
	}
	// Rounds to the nearest whole number with halves going up, so 2.5 becomes 3. This also applies
	// without a connection, so the returned cost is whole and not negative even when no modifier
	// touched it.
	return FMath::FloorToFloat(FMath::Max(Cost, 0.f) + 0.5f);
}
