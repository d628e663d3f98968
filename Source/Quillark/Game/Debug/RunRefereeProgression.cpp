// The run referee's progression lines: the meta-modifiers a player takes from pickups (the
// treasure rooms' artefacts, the adrenaline an enemy drops), counted for the summary, and every
// meta-modifier a player gains or loses, whatever gave it.
#include "Game/Debug/RunReferee.h"

#include "CorvainGameplayStatics.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Debug/ArenaRefereeHash.h"
#include "Game/Loot/ItemDefinitions.h"

FString ARunReferee::DescribeTakenMetaModifier(FName CodeName)
{
	// Its name and what it changes, as its definition's texts give them to the player; the code
	// name and its type stand in for a definition that names no text.
	const FString Name = UCorvainGameplayStatics::GetMetaModifierName(CodeName).ToString();
	FString Change = UCorvainGameplayStatics::GetMetaModifierDescription(CodeName).ToString();
	if (Change.IsEmpty())
	{
		const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(CodeName);
		Change = Definition != nullptr ? StaticEnum<EMetaModifierType>()->GetNameStringByValue(static_cast<int64>(Definition->Type)) : FString(TEXT("unknown"));
	}
	return FString::Printf(TEXT("%s (%s)"), Name.IsEmpty() ? *CodeName.ToString().Left(128) : *Name.Left(128), *Change.Left(200));
}

FName ARunReferee::TakenMetaModifierOf(const ACollectibleBase& Collectible)
{
	const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(&Collectible);
	return Artefact != nullptr ? Artefact->ArtefactName : NAME_None;
}

bool ARunReferee::ReportMetaModifierTaken(FName MetaModifier, const FString& Player)
{
	if (MetaModifier.IsNone())
	{
		return false;
	}
	++MetaModifiersTaken;
	UE_LOG(Run, Log, TEXT("%s took %s"), *Player, *DescribeTakenMetaModifier(MetaModifier));
	return true;
}

void ARunReferee::OnPlayerMetaModifierAdded(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	const FPlayerRecord* Record = FindPlayer(Comp != nullptr ? Comp->GetOwner() : nullptr);
	UE_LOG(Run, Log, TEXT("%s gained %s"), Record != nullptr ? *Record->Name : TEXT("a player"), *ArenaRefereeHash::DescribeMetaModifier(Comp, MetaModifierName));
}

void ARunReferee::OnPlayerMetaModifierRemoved(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	// A process that quits with the run tears its world down after it: what the players held then
	// goes with the world, unlost, and is no part of the run.
	if (bRunEnded && bExitWhenRunEnds)
	{
		return;
	}
	const FPlayerRecord* Record = FindPlayer(Comp != nullptr ? Comp->GetOwner() : nullptr);
	UE_LOG(Run, Log, TEXT("%s lost %s"), Record != nullptr ? *Record->Name : TEXT("a player"), *ArenaRefereeHash::DescribeMetaModifier(Comp, MetaModifierName));
}
