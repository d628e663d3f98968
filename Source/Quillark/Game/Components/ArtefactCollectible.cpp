#include "Game/Components/ArtefactCollectible.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierChoice.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"

const FName AArtefactCollectible::RandomParasiteName(TEXT("(random-parasite)"));
const FName AArtefactCollectible::RandomParasiteIntroName(TEXT("(random-parasite-intro)"));
const FName AArtefactCollectible::RandomCurseName(TEXT("(random-curse)"));

namespace
{
	const FName SmallParasiteKey(TEXT("Small"));
	const FName ParasitePlacementArg(TEXT("ParasitePlacement"));
	const FName IntroParasitePlacement(TEXT("RightArm"));
}

AArtefactCollectible::AArtefactCollectible()
	: AArtefactCollectible(FObjectInitializer::Get())
{
}

AArtefactCollectible::AArtefactCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	CollectibleType = ECollectibleType::Artefact;
	bCanBeDamaged = false;
}

void AArtefactCollectible::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AArtefactCollectible, ArtefactName);
}

// ---- The name

void AArtefactCollectible::ResolveArtefactNameFromClass()
{
	if (ArtefactName != RandomParasiteName && ArtefactName != RandomParasiteIntroName && ArtefactName != RandomCurseName)
	{
		ArtefactName = GetClass()->GetFName();
	}
}

void AArtefactCollectible::PostActorCreated()
{
	Super::PostActorCreated();
	ResolveArtefactNameFromClass();
}

void AArtefactCollectible::PostLoad()
{
	Super::PostLoad();
	ResolveArtefactNameFromClass();
}

void AArtefactCollectible::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	const UWorld* World = GetWorld();
	if (World == nullptr || !World->IsGameWorld())
	{
		return;
	}
	if (ArtefactName == RandomParasiteName || ArtefactName == RandomParasiteIntroName)
	{
		ResolveRandomParasite();
	}
	if (DespawnableActorComponent != nullptr)
	{
		DespawnableActorComponent->OnSerializeState.AddUniqueDynamic(this, &AArtefactCollectible::OnSerializeState);
	}
}

void AArtefactCollectible::ResolveRandomParasite()
{
	TArray<FMetaModifierDefinitionPtr> Parasites;
	GetMetaModifierDefinitionsOfTypeMatching(EMetaModifierType::Parasite, SmallParasiteKey, NAME_None, Parasites);
	TArray<EMetaModifierChoiceResult> Results;
	FMetaModifierChoice::FilterMetaModifierChoicesForPlayers(this, nullptr, Parasites, Results);
	CandidateNames.Reset();
	for (int32 Index = 0; Index < Parasites.Num(); ++Index)
	{
		if (Results[Index] == EMetaModifierChoiceResult::Acceptable)
		{
			CandidateNames.Add(Parasites[Index]->CodeName);
		}
	}
	TFunction<bool(const FMetaModifierDefinition&)> Filter;
	if (ArtefactName == RandomParasiteIntroName)
	{
		Filter = [](const FMetaModifierDefinition& Definition) { return Definition.GetSpawnArgName(ParasitePlacementArg) == IntroParasitePlacement; };
	}
	// Without a candidate the placeholder stays, which no definition names: nobody can take it.
	const FName Drawn = FMetaModifierChoice::PickRandomMetaModifier(CandidateNames, MoveTemp(Filter));
	if (!Drawn.IsNone())
	{
		ArtefactName = Drawn;
	}
}

FText AArtefactCollectible::GetDisplayName() const
{
	return UCorvainGameplayStatics::GetMetaModifierName(ArtefactName);
}

void AArtefactCollectible::BeginPlay()
{
	UpdateDiscoveryTexts();
	Super::BeginPlay();
}

void AArtefactCollectible::UpdateDiscoveryTexts()
{
	DisplayName = GetDisplayName();
	DescriptionText = GetDescription();
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	if (Definition == nullptr || DiscoverableComponent == nullptr)
	{
		return;
	}
	if (Definition->Type == EMetaModifierType::Parasite)
	{
		DiscoverableComponent->DiscoveryTitle = NSLOCTEXT("ArtefactCollectible", "DiscoveryParasite.Title", "Unknown creature.");
		DiscoverableComponent->DiscoveryDescription = NSLOCTEXT("ArtefactCollectible", "DiscoveryParasite.Description", "Creature potentially beneficial or hazardous.");
	}
	else if (Definition->Type == EMetaModifierType::Artefact)
	{
		DiscoverableComponent->DiscoveryTitle = NSLOCTEXT("ArtefactCollectible", "DiscoveryArtefact.Title", "Unknown artifact.");
		DiscoverableComponent->DiscoveryDescription = NSLOCTEXT("ArtefactCollectible", "DiscoveryArtefact.Description", "Artifact potentially beneficial.");
	}
}

void AArtefactCollectible::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	Target->SerializeName(ArtefactName);
	if (Target->IsRespawn())
	{
		UpdateDiscoveryTexts();
	}
}

// ---- Acceptance

int32 AArtefactCollectible::GetArtefactAcceptance(const UObject* WorldContextObject, AController* Controller, FName CodeName, bool bIgnoreLimits)
{
	const FMetaModifierDefinitionPtr Definition = FindMetaModifierDefinitionShared(CodeName);
	return static_cast<int32>(FMetaModifierChoice::IsMetaModifierChoiceAcceptableForPlayers(WorldContextObject, Controller, Definition.Get(), bIgnoreLimits));
}

FText AArtefactCollectible::GetAcceptancePrompt(int32 Code)
{
	switch (static_cast<EMetaModifierChoiceResult>(Code))
	{
	case EMetaModifierChoiceResult::AlreadyHeld:
		return NSLOCTEXT("ArtefactCollectible", "PromptDuplicate", "YOU HAVE THIS ALREADY");
	case EMetaModifierChoiceResult::SimilarHeld:
		return NSLOCTEXT("ArtefactCollectible", "PromptSimilar", "YOU HAVE SIMILAR ALREADY");
	case EMetaModifierChoiceResult::Blocked:
		return NSLOCTEXT("ArtefactCollectible", "PromptBlocked", "COLLECT NOT ALLOWED");
	case EMetaModifierChoiceResult::LimitReached:
		return NSLOCTEXT("ArtefactCollectible", "PromptFull", "LIMIT REACHED");
	default:
		return NSLOCTEXT("ArtefactCollectible", "PromptBad", "CANNOT COLLECT THIS");
	}
}

bool AArtefactCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && IsValid(Collector->Inventory) && !ArtefactName.IsNone()
		&& IsUserPolicySatisfied(Collector) && GetArtefactAcceptance(this, Collector->GetController(), ArtefactName, false) == 0;
}

void AArtefactCollectible::OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	APlayerCharacter* Player = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	TextPrompt = CanBeCollected(Player) ? DefaultTextPrompt : GetAcceptancePrompt(GetArtefactAcceptance(this, InteractingController, ArtefactName, false));
}

void AArtefactCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (!IsValid(Collector) || !IsUserPolicySatisfied(Collector) || !IsValid(Collector->Inventory) || ArtefactName.IsNone())
	{
		return;
	}
	UMetaModifierOwnerComponent* Owner = Collector->GetMetaModifierOwner();
	if (Owner == nullptr)
	{
		return;
	}
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	if (Definition != nullptr && Definition->Type == EMetaModifierType::Parasite)
	{
		TArray<UMetaModifierComponent*> Parasites;
		Collector->GetMetaModifiersOfType(EMetaModifierType::Parasite, Parasites);
		if (Parasites.Num() >= MaxParasites)
		{
			Owner->DestroyMetaModifier(Parasites[0]->CodeName);
		}
	}
	Owner->SpawnMetaModifier(ArtefactName);
}
