#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"
#include "MetaModifierSelection.generated.h"

class AController;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UObject;
struct FMetaModifierDefinition;

// Why a definition may not be given to a character; the artefact pickup turns these into its
// collect prompts and the shop into its refusal codes.
UENUM(BlueprintType)
enum class EMetaModifierRejection : uint8
{
	Accepted = 0,
	// A held modifier has the same code name.
	Duplicate = 1,
	// A second extra life, the same "Part1", or a second parasite with the same "Part2".
	Similar = 2,
	// Tags forbid it, or the type it disables is not held.
	Blocked = 3,
	// There is no definition.
	Bad = 4,
	// The artefact slots would exceed MaxArtefactSlots.
	Full = 5,
};

// One entry of a weighted draw. Carrier is set only for curses tied to a held modifier.
struct QUILLARK_API FMetaModifierCandidate
{
	FName CodeName;
	TWeakObjectPtr<UMetaModifierComponent> Carrier;
	float Weight = 0.f;
	bool bAcceptable = false;
};

// What a weighted draw asks about the one receiving the drawn modifier.
class QUILLARK_API IMetaModifierSelectionContext
{
public:
	virtual ~IMetaModifierSelectionContext() = default;
	// Gives the drawn modifier to the receiver.
	virtual void CommitSelection(FName CodeName) = 0;
	virtual UMetaModifierBaseComponent* FindHeldModifier(FName CodeName) const = 0;
	virtual bool HoldsModifier(FName CodeName) const = 0;
	// Whether a curse's part types fit the receiver's curse effect and condition; true for
	// every other type.
	virtual bool MatchesCurseParts(const FMetaModifierDefinition& Definition) const = 0;
	virtual bool IsAcceptable(const FMetaModifierDefinition& Definition) = 0;
};

using FMetaModifierDefinitionFilter = TFunction<bool(const FMetaModifierDefinition&)>;

namespace MetaModifierSelection
{
	// Artefact and skill-tree slots a character may fill.
	constexpr int32 MaxArtefactSlots = 15;

	// "Corvain.IgnoreMetaModTags": the tag rules of acceptance are skipped while it is set.
	QUILLARK_API bool IgnoresMetaModTags();
}

// A weighted draw among the definitions of the type (see the source for the steps), written to
// OutCodeName and returned; None when no candidate is left. With bCommit a curse marks its
// carrier and the context receives the code name. Draws use FMath::Rand, scaled by 1/32767.
QUILLARK_API FName CollectWeightedMetaModifierCandidates(IMetaModifierSelectionContext& Context, FName& OutCodeName, EMetaModifierType Type,
	bool bAllowUnacceptable, bool bCommit, const FMetaModifierDefinitionFilter& Filter);
// Every definition passes, nothing is committed.
QUILLARK_API FName CollectWeightedMetaModifierCandidates(IMetaModifierSelectionContext& Context, FName& OutCodeName, EMetaModifierType Type,
	bool bAllowUnacceptable);

// For the controller's player (every player controller's without one): each choice with the first
// reason a live player's owner refuses it, Accepted when none does. Every owner answers from one
// snapshot of what it holds.
QUILLARK_API void FilterMetaModifierChoicesForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const TArray<FMetaModifierDefinitionPtr>& Choices, TArray<FMetaModifierDefinitionPtr>& OutChoices, TArray<EMetaModifierRejection>& OutReasons,
	bool bStrict);
// Bad for a null definition, else the filter's reason for that one choice.
QUILLARK_API EMetaModifierRejection IsMetaModifierChoiceAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const FMetaModifierDefinitionPtr& Definition, bool bStrict);
QUILLARK_API EMetaModifierRejection IsMetaModifierNameAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller,
	FName CodeName, bool bStrict);
