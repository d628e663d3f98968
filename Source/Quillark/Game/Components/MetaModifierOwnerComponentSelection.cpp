/*
 * Decides whether a definition may be given to this character and answers the questions a weighted
 * draw asks. The answers rest on a snapshot of the game's tags and the held modifiers, rebuilt
 * when the outermost selection begins and shared by the questions nested in it. A rejection runs
 * through tags, disabled type, artefact slots and held conflicts, and the first step that fails
 * gives the reason. Draws go out to the shared weighted selection, which calls back through the
 * context methods here. Begin and End must stay paired: an unclosed Begin would keep later
 * questions on an old snapshot.
 */
#include "CorvainGameplayStatics.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/MetaModifierDefinition.h"

namespace
{
	const FName ExtraLifeTag(TEXT("ExtraLifeMetaMod"));
	const FName DisabledTag(TEXT("MetaModDisabled"));
	const FName SmallCursePart(TEXT("Small"));
	const FName DisableMetaModifierArg(TEXT("DisableMetaModifier"));
	const FName ArtefactSlotCountArg(TEXT("ArtefactSlotCount"));

	// Artefacts and skill tree nodes draw on the same slots, so both the candidate and the held
	// modifiers are tested with this.
	bool TakesArtefactSlots(EMetaModifierType Type)
	{
		return Type == EMetaModifierType::Artefact || Type == EMetaModifierType::SkillTreeNode;
	}

	// The type named by the definition's "DisableMetaModifier"; None when absent or unknown.
	EMetaModifierType DisabledTypeOf(const FMetaModifierDefinition& Definition)
	{
		const FName Named = Definition.GetSpawnArgName(DisableMetaModifierArg);
		if (Named.IsNone())
		{
			return EMetaModifierType::None;
		}
		// An unknown name gives -1. The range test turns that into None, along with COUNT and
		// whatever lies above it.
		const int64 Value = StaticEnum<EMetaModifierType>()->GetValueByNameString(Named.ToString());
		return Value >= 0 && Value < static_cast<int64>(EMetaModifierType::COUNT) ? static_cast<EMetaModifierType>(Value) : EMetaModifierType::None;
	}

	bool IsBenign(FName Part)
	{
		return Part.ToString().Contains(TEXT("benign"), ESearchCase::IgnoreCase);
	}

	// Ends the selection cache on every return of the question that began it.
	struct FSelectionCacheScope
	{
		explicit FSelectionCacheScope(UMetaModifierOwnerComponent& InOwner) : Owner(InOwner) { Owner.BeginSelectionCache(); }
		~FSelectionCacheScope() { Owner.EndSelectionCache(); }
		UMetaModifierOwnerComponent& Owner;
	};
}

void UMetaModifierOwnerComponent::BeginSelectionCache()
{
	// Only the step from 0 to 1 rebuilds. A draw holds depth 1, each acceptance question inside it
	// goes to 2 and back, and the snapshot is built once for all candidates.
	if (SelectionCacheDepth++ == 0)
	{
		RebuildSelectionCache();
	}
}

void UMetaModifierOwnerComponent::EndSelectionCache()
{
	// Stops at zero, so a surplus End cannot push the depth negative and keep the next Begin from
	// rebuilding. The snapshot's contents stay in place until that rebuild.
	SelectionCacheDepth = FMath::Max(0, SelectionCacheDepth - 1);
}

void UMetaModifierOwnerComponent::RebuildSelectionCache()
{
	ExistingMods.Reset();
	GetMetaModifiersInternal(ExistingMods);
	ActiveTags.Reset();
	BlockedTags.Reset();
	HeldTypes.Reset();
	HeldCodeNames.Reset();
	BlockedTags.Add(DisabledTag);
	UCorvainGameplayStatics::GetGameTags(this, ActiveTags, false);
	FindCurseParts(ExistingMods, CurseEffectType, CurseConditionType);
	HeldDefinitions.Reset();
	TSet<FName> HeldModTags;
	for (const UMetaModifierBaseComponent* Held : ExistingMods)
	{
		// One entry is added for each held modifier, null included, so HeldDefinitions keeps the
		// order and indices of ExistingMods.
		HeldDefinitions.Add(FindMetaModifierDefinitionShared(Held->CodeName));
		HeldModTags.Append(Held->ModTags);
		BlockedTags.Append(Held->ModBlockedTags);
		HeldTypes.Add(Held->Type);
		HeldCodeNames.Add(Held->CodeName);
	}
	ActiveTags.Append(HeldModTags);
}

void UMetaModifierOwnerComponent::FindCurseParts(TArrayView<UMetaModifierBaseComponent* const> Held, FName& OutEffect, FName& OutCondition)
{
	OutEffect = SmallCursePart;
	OutCondition = SmallCursePart;
	for (const UMetaModifierBaseComponent* Each : Held)
	{
		if (const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Each))
		{
			// Effect and condition are overridden separately: if one modifier sets only the effect
			// and a later one only the condition, both overrides stand.
			OutEffect = Modifier->CurseEffectTypeOverride.IsNone() ? OutEffect : Modifier->CurseEffectTypeOverride;
			OutCondition = Modifier->CurseConditionTypeOverride.IsNone() ? OutCondition : Modifier->CurseConditionTypeOverride;
		}
	}
}

// The order of the steps is visible to callers, since only the first failure is reported: a
// definition that is both blocked by tags and already held answers Blocked, not Duplicate.
EMetaModifierRejection UMetaModifierOwnerComponent::GetModifierRejection(const FMetaModifierDefinition* Definition, bool bStrict)
{
	if (Definition == nullptr)
	{
		return EMetaModifierRejection::Bad;
	}
	FSelectionCacheScope Cache(*this);
	// Stands outside the tag check below, so a second extra life is refused even while the console
	// variable ignores tags.
	if (Definition->ModTags.Contains(ExtraLifeTag) && ActiveTags.Contains(ExtraLifeTag))
	{
		return EMetaModifierRejection::Similar;
	}
	if (!MetaModifierSelection::IgnoresMetaModTags() && IsBlockedByTags(*Definition))
	{
		return EMetaModifierRejection::Blocked;
	}
	const EMetaModifierType Disabled = DisabledTypeOf(*Definition);
	// A definition that disables a type is refused while no modifier of that type is held, as it
	// would have nothing to act on.
	if (Disabled != EMetaModifierType::None && !HeldTypes.Contains(Disabled))
	{
		return EMetaModifierRejection::Blocked;
	}
	if (TakesArtefactSlots(Definition->Type) && WouldOverfillArtefactSlots(*Definition))
	{
		return EMetaModifierRejection::Full;
	}
	return GetHeldConflict(*Definition, bStrict);
}

bool UMetaModifierOwnerComponent::IsBlockedByTags(const FMetaModifierDefinition& Definition) const
{
	// The definition's ignored tags, not its blocked ones: those act once it is held, through
	// its component's ModBlockedTags.
	if (!Definition.ModRequiredTags.IsEmpty() && !ActiveTags.Includes(Definition.ModRequiredTags))
	{
		return true;
	}
	for (const FName Tag : Definition.ModIgnoredTags)
	{
		if (ActiveTags.Contains(Tag))
		{
			return true;
		}
	}
	for (const FName Tag : Definition.ModTags)
	{
		// BlockedTags holds "MetaModDisabled" from every rebuild, so a definition carrying that
		// tag is refused here whatever the character holds.
		if (BlockedTags.Contains(Tag))
		{
			return true;
		}
	}
	return false;
}

bool UMetaModifierOwnerComponent::WouldOverfillArtefactSlots(const FMetaModifierDefinition& Definition) const
{
	// The count starts with the candidate's own slots, one when its definition names none. A total
	// equal to the maximum still fits; only a larger one is refused.
	int32 Slots = Definition.GetSpawnArgInt(ArtefactSlotCountArg, 1);
	for (const UMetaModifierBaseComponent* Held : ExistingMods)
	{
		if (TakesArtefactSlots(Held->Type))
		{
			const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
			Slots += Modifier != nullptr ? Modifier->ArtefactSlotCount : 1;
		}
	}
	return Slots > MetaModifierSelection::MaxArtefactSlots;
}

EMetaModifierRejection UMetaModifierOwnerComponent::GetHeldConflict(const FMetaModifierDefinition& Definition, bool bStrict) const
{
	// Part2 matters only between a parasite candidate and what is held. A benign Part2 is let
	// through unless bStrict is set, and an empty one matches nothing.
	const bool bParasitePartConflicts = Definition.Type == EMetaModifierType::Parasite && !Definition.Part2.IsNone() && (bStrict || !IsBenign(Definition.Part2));
	for (const FMetaModifierDefinitionPtr& HeldDefinition : HeldDefinitions)
	{
		if (!HeldDefinition.IsValid())
		{
			continue;
		}
		// Within one held modifier the same name is tested before shared parts, because a
		// duplicate shares its own parts and would otherwise be reported as Similar. Across
		// modifiers the first conflict in held order decides.
		if (HeldDefinition->CodeName == Definition.CodeName)
		{
			return EMetaModifierRejection::Duplicate;
		}
		if (!Definition.Part1.IsNone() && Definition.Part1 == HeldDefinition->Part1)
		{
			return EMetaModifierRejection::Similar;
		}
		if (bParasitePartConflicts && Definition.Part2 == HeldDefinition->Part2)
		{
			return EMetaModifierRejection::Similar;
		}
	}
	return EMetaModifierRejection::Accepted;
}

// ---- Draws

bool UMetaModifierOwnerComponent::IsAcceptableModifier(FName ModifierName)
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ModifierName);
	return Definition != nullptr && IsAcceptable(*Definition);
}

FName UMetaModifierOwnerComponent::SelectRandomMetaModifier(EMetaModifierType MetaModifierType)
{
	// Held around the whole draw so that the scopes opened for each candidate nest in this one
	// instead of rebuilding.
	FSelectionCacheScope Cache(*this);
	FName Drawn;
	return CollectWeightedMetaModifierCandidates(*this, Drawn, MetaModifierType, false, false, nullptr);
}

void UMetaModifierOwnerComponent::SpawnRandomMetaModifier(EMetaModifierType MetaModifierType)
{
	FSelectionCacheScope Cache(*this);
	FName Drawn;
	// The commit happens while this scope is still open, so the snapshot does not show the new
	// modifier until a later outermost Begin.
	CollectWeightedMetaModifierCandidates(*this, Drawn, MetaModifierType, false, true, nullptr);
}

// ---- Selection context

void UMetaModifierOwnerComponent::CommitSelection(FName CodeName)
{
	Server_SpawnMetaModifier(CodeName, TArray<uint8>(), FMetaModifierSpawnParams());
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::FindHeldModifier(FName CodeName) const
{
	// A draw asks this of every carrier of every curse: inside a selection the snapshot answers,
	// without walking the actor's components.
	if (SelectionCacheDepth == 0)
	{
		return GetMetaModifier(CodeName);
	}
	if (!HeldCodeNames.Contains(CodeName))
	{
		return nullptr;
	}
	// The snapshot may outlive a modifier destroyed during the selection, so the name set alone is
	// not enough: such an entry is passed over and null is returned.
	UMetaModifierBaseComponent* const* Held = ExistingMods.FindByPredicate(
		[CodeName](const UMetaModifierBaseComponent* Modifier) { return IsValid(Modifier) && Modifier->CodeName == CodeName; });
	return Held != nullptr ? *Held : nullptr;
}

bool UMetaModifierOwnerComponent::HoldsModifier(FName CodeName) const
{
	return HeldCodeNames.Contains(CodeName);
}

bool UMetaModifierOwnerComponent::MatchesCurseParts(const FMetaModifierDefinition& Definition) const
{
	if (Definition.Type != EMetaModifierType::Curse)
	{
		return true;
	}
	if (SelectionCacheDepth > 0)
	{
		// Both parts must match exactly. With no overrides held, only curses whose part types are
		// "Small" and "Small" pass.
		return Definition.PartType1 == CurseEffectType && Definition.PartType2 == CurseConditionType;
	}
	// Asked outside a selection (a draw begun by another caller): the snapshot may be stale.
	TArray<UMetaModifierBaseComponent*> Held;
	GetMetaModifiersInternal(Held);
	FName Effect;
	FName Condition;
	FindCurseParts(Held, Effect, Condition);
	return Definition.PartType1 == Effect && Definition.PartType2 == Condition;
}

bool UMetaModifierOwnerComponent::IsAcceptable(const FMetaModifierDefinition& Definition)
{
	return GetModifierRejection(&Definition, false) == EMetaModifierRejection::Accepted;
}
