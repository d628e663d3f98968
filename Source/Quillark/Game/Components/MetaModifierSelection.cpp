/*
 * Draws a random modifier by weight and judges offered choices for one or all players. A draw
 * collects the candidates of a type, with extra rules for curses tied to held carriers, then drops
 * unacceptable ones and rolls over the summed weights. It knows the character only through the
 * selection context, which also receives the chosen name when the draw is committed. Judging
 * choices instead asks each living player's owner component directly, with all their snapshots
 * open for the whole batch. A choice must pass for every owner asked, and the first refusal gives
 * the reason.
 */
#include "Game/Components/MetaModifierSelection.h"

#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/RandomSource.h"
#include "Game/Pickups/MetaModifierDefinition.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<bool> CVarIgnoreMetaModTags(
		TEXT("Corvain.IgnoreMetaModTags"), false, TEXT("Ignore meta-mod tag blocking when checking availability."), ECVF_Cheat);

	using FCandidates = TArray<FMetaModifierCandidate, TInlineAllocator<64>>;

	// The first held carrier of the curse's "CurseId" list; false when none is held.
	bool FindHeldCarrier(const IMetaModifierSelectionContext& Context, const FMetaModifierDefinition& Curse, UMetaModifierComponent*& OutCarrier,
		float& OutWeight)
	{
		// List order decides, not weight: with two carriers held, the one listed first supplies
		// both the pointer and the weight.
		for (const FMetaModifierCurseLink& Link : Curse.CurseLinks)
		{
			if (UMetaModifierComponent* Held = Cast<UMetaModifierComponent>(Context.FindHeldModifier(Link.CodeName)))
			{
				OutCarrier = Held;
				OutWeight = Link.Weight;
				return true;
			}
		}
		return false;
	}

	void CollectCurses(IMetaModifierSelectionContext& Context, const TArray<FMetaModifierDefinitionPtr>& Definitions,
		const FMetaModifierDefinitionFilter& Filter, FCandidates& Out)
	{
		bool bCarrierFound = false;
		for (const FMetaModifierDefinitionPtr& Definition : Definitions)
		{
			if (!Context.MatchesCurseParts(*Definition) || (Filter && !Filter(*Definition)))
			{
				continue;
			}
			float Weight = Definition->SpawnWeight;
			UMetaModifierComponent* Carrier = nullptr;
			// A curse with links needs a held carrier and is left out without one; a curse with no
			// links competes on its own weight.
			if (!Definition->CurseLinks.IsEmpty())
			{
				float CarrierWeight = 1.f;
				if (!FindHeldCarrier(Context, *Definition, Carrier, CarrierWeight))
				{
					continue;
				}
				// A carrier already marked no longer weights its curse: with SpawnWeight 2 and
				// link weight 3 the curse enters at 6 while the carrier is unused, and at 2 with
				// no carrier afterwards.
				if (Carrier->bCurseApplied)
				{
					Carrier = nullptr;
				}
				else
				{
					Weight *= CarrierWeight;
					bCarrierFound = true;
				}
			}
			// Optional links never exclude a curse for want of a holder. Each held one multiplies
			// the weight, so two held links of 2 and 1.5 triple it, while a held link of 0 takes
			// the curse out.
			for (const FMetaModifierCurseLink& Link : Definition->OptionalCurseLinks)
			{
				if (Context.HoldsModifier(Link.CodeName))
				{
					Weight *= Link.Weight;
				}
			}
			if (Weight > 0.f)
			{
				Out.Add({Definition->CodeName, Carrier, Weight, Context.IsAcceptable(*Definition)});
			}
		}
		// Removal moves the last candidate into the gap; the draw walks that changed order.
		if (bCarrierFound)
		{
			// Once an unused carrier is found, curses without one leave the draw. This runs before
			// KeepAcceptable, so acceptability plays no part in which curses are dropped here.
			Out.RemoveAllSwap([](const FMetaModifierCandidate& Candidate) { return !Candidate.Carrier.IsValid(); });
		}
	}

	// Challenge modifiers and permanent curses are drawn evenly whatever their "SpawnWeight".
	float OtherTypeWeight(const FMetaModifierDefinition& Definition)
	{
		switch (Definition.Type)
		{
		case EMetaModifierType::Challenge_Positive:
		case EMetaModifierType::Challenge_Negative:
		case EMetaModifierType::TTPermanentCurse:
			// A positive SpawnWeight is used as it is; zero or less becomes 1, which keeps these
			// types in the draw. So 2.5 stays 2.5 and 0 counts as 1.
			return Definition.SpawnWeight > 0.f ? Definition.SpawnWeight : 1.f;
		default:
			return Definition.SpawnWeight;
		}
	}

	void CollectOthers(IMetaModifierSelectionContext& Context, const TArray<FMetaModifierDefinitionPtr>& Definitions,
		const FMetaModifierDefinitionFilter& Filter, FCandidates& Out)
	{
		for (const FMetaModifierDefinitionPtr& Definition : Definitions)
		{
			const float Weight = OtherTypeWeight(*Definition);
			// The weight is tested first, so the context and the filter are asked only about
			// definitions that can be drawn at all.
			if (Weight > 0.f && Context.MatchesCurseParts(*Definition) && (!Filter || Filter(*Definition)))
			{
				Out.Add({Definition->CodeName, nullptr, Weight, Context.IsAcceptable(*Definition)});
			}
		}
	}

	void KeepAcceptable(FCandidates& Candidates, bool bAllowUnacceptable)
	{
		// Unacceptable candidates survive only when there is no acceptable one and the caller
		// allows them; otherwise a single acceptable candidate removes them all.
		const bool bAnyAcceptable = Candidates.ContainsByPredicate([](const FMetaModifierCandidate& Candidate) { return Candidate.bAcceptable; });
		if (bAnyAcceptable)
		{
			Candidates.RemoveAllSwap([](const FMetaModifierCandidate& Candidate) { return !Candidate.bAcceptable; });
		}
		else if (!bAllowUnacceptable)
		{
			Candidates.Reset();
		}
	}

	// The candidate where the weighted roll stops; null when rounding walks off the end.
	const FMetaModifierCandidate* Draw(const FCandidates& Candidates)
	{
		float Total = 0.f;
		for (const FMetaModifierCandidate& Candidate : Candidates)
		{
			Total += Candidate.Weight;
		}
		FDefaultRandomSource Source;
		float Roll = Source.GetRandomInRange(0.f, Total);
		for (const FMetaModifierCandidate& Candidate : Candidates)
		{
			// With weights 2, 3 and 5 a roll of 4 passes the first, becomes 2 and stops at the
			// second. A roll equal to the weight stops too.
			if (!(Roll > Candidate.Weight))
			{
				return &Candidate;
			}
			Roll -= Candidate.Weight;
		}
		return nullptr;
	}

	UMetaModifierOwnerComponent* LiveOwnerOf(const AController* Controller)
	{
		const APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
		if (!IsValid(Player) || Player->IsActorBeingDestroyed())
		{
			return nullptr;
		}
		UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
		// A component that has not begun play is treated as absent, so its player has no say in
		// the choices.
		return Owner->HasBegunPlay() ? Owner : nullptr;
	}

	void GatherOwners(const UObject* WorldContextObject, const AController* Controller, TArray<UMetaModifierOwnerComponent*, TInlineAllocator<4>>& Out)
	{
		// A given controller limits the question to its own player. Without a live owner the list
		// stays empty; it does not widen to the other players.
		if (Controller != nullptr)
		{
			if (UMetaModifierOwnerComponent* Owner = LiveOwnerOf(Controller))
			{
				Out.Add(Owner);
			}
			return;
		}
		const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		if (World == nullptr)
		{
			return;
		}
		// A client's world lists only its local controllers, so the other players are reached only
		// on the host.
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			if (UMetaModifierOwnerComponent* Owner = LiveOwnerOf(It->Get()))
			{
				Out.Add(Owner);
			}
		}
	}
}

bool MetaModifierSelection::IgnoresMetaModTags()
{
	return CVarIgnoreMetaModTags.GetValueOnGameThread();
}

FName CollectWeightedMetaModifierCandidates(IMetaModifierSelectionContext& Context, FName& OutCodeName, EMetaModifierType Type,
	bool bAllowUnacceptable, bool bCommit, const FMetaModifierDefinitionFilter& Filter)
{
	OutCodeName = NAME_None;
	TArray<FMetaModifierDefinitionPtr> Definitions;
	Definitions.Reserve(GetNumItemDefinitions());
	GetMetaModifierDefinitionsOfType(Type, Definitions);
	FCandidates Candidates;
	if (Type == EMetaModifierType::Curse)
	{
		CollectCurses(Context, Definitions, Filter, Candidates);
	}
	else
	{
		CollectOthers(Context, Definitions, Filter, Candidates);
	}
	KeepAcceptable(Candidates, bAllowUnacceptable);
	if (Candidates.IsEmpty())
	{
		return OutCodeName;
	}
	const FMetaModifierCandidate* Chosen = Draw(Candidates);
	// Rounding in the sum can leave the roll past the last candidate, so a draw may end in None
	// although candidates existed.
	if (Chosen == nullptr)
	{
		return OutCodeName;
	}
	OutCodeName = Chosen->CodeName;
	if (bCommit)
	{
		// The carrier is marked before the commit, so whatever the spawn sets off already sees it
		// as used. The weak pointer is null for curses without a carrier.
		if (UMetaModifierComponent* Carrier = Chosen->Carrier.Get(); Carrier != nullptr && Type == EMetaModifierType::Curse)
		{
			Carrier->bCurseApplied = true;
		}
		Context.CommitSelection(OutCodeName);
	}
	return OutCodeName;
}

FName CollectWeightedMetaModifierCandidates(IMetaModifierSelectionContext& Context, FName& OutCodeName, EMetaModifierType Type, bool bAllowUnacceptable)
{
	return CollectWeightedMetaModifierCandidates(Context, OutCodeName, Type, bAllowUnacceptable, false, nullptr);
}

void FilterMetaModifierChoicesForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const TArray<FMetaModifierDefinitionPtr>& Choices, TArray<FMetaModifierDefinitionPtr>& OutChoices, TArray<EMetaModifierRejection>& OutReasons,
	bool bStrict)
{
	TArray<UMetaModifierOwnerComponent*, TInlineAllocator<4>> Owners;
	GatherOwners(WorldContextObject, Controller, Owners);
	OutChoices.Reset(Choices.Num());
	OutReasons.Reset(Choices.Num());
	for (UMetaModifierOwnerComponent* Owner : Owners)
	{
		// Opening every snapshot before the loop makes GetModifierRejection nest in it: ten
		// choices for four players cost four rebuilds, not forty. The loop must not return early,
		// or the Ends below would be missed.
		Owner->BeginSelectionCache();
	}
	for (const FMetaModifierDefinitionPtr& Choice : Choices)
	{
		// With no owner to ask, this stays Accepted for every choice, a null one included.
		EMetaModifierRejection Reason = EMetaModifierRejection::Accepted;
		for (UMetaModifierOwnerComponent* Owner : Owners)
		{
			Reason = Owner->GetModifierRejection(Choice.Get(), bStrict);
			if (Reason != EMetaModifierRejection::Accepted)
			{
				break;
			}
		}
		// Refused choices are kept too: both outputs have the length and order of Choices, and the
		// reason at an index belongs to the choice there.
		OutChoices.Add(Choice);
		OutReasons.Add(Reason);
	}
	for (UMetaModifierOwnerComponent* Owner : Owners)
	{
		Owner->EndSelectionCache();
	}
}

EMetaModifierRejection IsMetaModifierChoiceAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller,
	const FMetaModifierDefinitionPtr& Definition, bool bStrict)
{
	// Tested here because the batch call would answer Accepted for a null definition when there is
	// no owner.
	if (!Definition.IsValid())
	{
		return EMetaModifierRejection::Bad;
	}
	TArray<FMetaModifierDefinitionPtr> Choices{Definition};
	TArray<FMetaModifierDefinitionPtr> OutChoices;
	TArray<EMetaModifierRejection> Reasons;
	FilterMetaModifierChoicesForPlayers(WorldContextObject, Controller, Choices, OutChoices, Reasons, bStrict);
	// One choice went in, so exactly one reason came out and index 0 exists even without players.
	return Reasons[0];
}

EMetaModifierRejection IsMetaModifierNameAcceptableForPlayers(const UObject* WorldContextObject, const AController* Controller, FName CodeName,
	bool bStrict)
{
	// A name without a definition arrives as null and is answered with Bad.
	return IsMetaModifierChoiceAcceptableForPlayers(WorldContextObject, Controller, FindMetaModifierDefinitionShared(CodeName), bStrict);
}
