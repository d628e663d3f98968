#pragma once

#include "CoreMinimal.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Templates/Function.h"

class AController;
class UObject;

// Why a meta-modifier may or may not be offered to the players; the values are what prompts and
// shops read.
enum class EMetaModifierChoiceResult : uint8
{
	Acceptable = 0,
	AlreadyHeld = 1,
	SimilarHeld = 2,
	Blocked = 3,
	NoDefinition = 4,
	LimitReached = 5,
};

/*
 * Whether meta-modifiers are acceptable choices for the players, and the random draw among
 * acceptable code names. A choice is asked for one controller's player or, without one, for
 * every player controller of the world.
 */
struct QUILLARK_API FMetaModifierChoice
{
	// NoDefinition without a definition, AlreadyHeld when one of the asked players holds it.
	static EMetaModifierChoiceResult IsMetaModifierChoiceAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller,
		const FMetaModifierDefinition* Definition, bool bIgnoreLimits);
	// One result per choice, in order.
	static void FilterMetaModifierChoicesForPlayers(const UObject* WorldContextObject, const AController* Controller,
		const TArray<FMetaModifierDefinitionPtr>& Choices, TArray<EMetaModifierChoiceResult>& OutResults);
	// An even draw among the code names whose definition the filter accepts (every defined one
	// without a filter); None when none is left.
	static FName PickRandomMetaModifier(const TSet<FName>& CodeNames, TFunction<bool(const FMetaModifierDefinition&)> Filter = nullptr);
};
