/*
 * Decides whether a modifier may be offered by looking for its code name among those the asked
 * players hold, and draws a random code name from a set. The batch filter runs the single check on
 * each choice, and that check rests on one helper which goes from controller to pawn to owner
 * component. The draw does not look at what players hold; a caller who wants that passes a filter.
 */
#include "Game/Components/MetaModifierChoice.h"

#include "Engine/World.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// Any gap on the way, such as a controller whose pawn is no player character, counts as not
	// holding.
	bool PlayerHolds(const AController* Controller, FName CodeName)
	{
		const APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
		const UMetaModifierOwnerComponent* Owner = Player != nullptr ? Player->GetMetaModifierOwner() : nullptr;
		return Owner != nullptr && Owner->GetMetaModifier(CodeName) != nullptr;
	}
}

EMetaModifierChoiceResult FMetaModifierChoice::IsMetaModifierChoiceAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const FMetaModifierDefinition* Definition, bool bIgnoreLimits)
{
	if (Definition == nullptr)
	{
		return EMetaModifierChoiceResult::NoDefinition;
	}
	// A given controller settles the answer alone; the other players are not asked.
	if (Controller != nullptr)
	{
		return PlayerHolds(Controller, Definition->CodeName) ? EMetaModifierChoiceResult::AlreadyHeld : EMetaModifierChoiceResult::Acceptable;
	}
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// Without a world there are no players to ask, and the choice stays acceptable.
	if (World != nullptr)
	{
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			if (PlayerHolds(It->Get(), Definition->CodeName))
			{
				return EMetaModifierChoiceResult::AlreadyHeld;
			}
		}
	}
	return EMetaModifierChoiceResult::Acceptable;
}

void FMetaModifierChoice::FilterMetaModifierChoicesForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const TArray<FMetaModifierDefinitionPtr>& Choices, TArray<EMetaModifierChoiceResult>& OutResults)
{
	OutResults.Reset(Choices.Num());
	for (const FMetaModifierDefinitionPtr& Choice : Choices)
	{
		OutResults.Add(IsMetaModifierChoiceAcceptableForPlayers(WorldContextObject, Controller, Choice.Get(), false));
	}
}

FName FMetaModifierChoice::PickRandomMetaModifier(const TSet<FName>& CodeNames, TFunction<bool(const FMetaModifierDefinition&)> Filter)
{
	TArray<FName, TInlineAllocator<16>> Candidates;
	for (FName CodeName : CodeNames)
	{
		// Names without a definition are dropped here, so the filter never sees null.
		const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(CodeName);
		if (Definition != nullptr && (!Filter || Filter(*Definition)))
		{
			Candidates.Add(CodeName);
		}
	}
	// RandRange includes both ends, hence the minus one: three candidates draw 0 to 2. The empty
	// case must be caught first, as there is no index to draw.
	return Candidates.IsEmpty() ? NAME_None : Candidates[FMath::RandRange(0, Candidates.Num() - 1)];
}
