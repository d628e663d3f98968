/*
 * Turns the pickup's ArtefactName into a meta-modifier on the player who collects it. The name is
 * settled in an order that matters: creation or loading sets it to the class name unless it is a
 * placeholder, component initialisation in a game world draws a parasite for the two parasite
 * placeholders, and BeginPlay then reads the texts for the result. A respawn reads them again
 * after serialisation. Focus and CanBeCollected share one strict acceptance check, where 0 lets
 * the player take the item and other codes choose the prompt.
 */
#include "Game/Components/ArtefactCollectible.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierSelection.h"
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

	// The pickup offering a parasite receives nothing itself: a parasite is acceptable when every
	// player of the world may take it.
	class FParasiteOfferContext : public IMetaModifierSelectionContext
	{
	public:
		// Holds a reference, so the context must not outlive the pickup; ResolveRandomParasite
		// keeps it on the stack for a single draw.
		explicit FParasiteOfferContext(const AActor& InOffer) : Offer(InOffer) {}
		// Does nothing because the draw only yields a name; the modifier itself is spawned in
		// OnCollected.
		virtual void CommitSelection(FName CodeName) override {}
		virtual UMetaModifierBaseComponent* FindHeldModifier(FName CodeName) const override { return nullptr; }
		virtual bool HoldsModifier(FName CodeName) const override { return false; }
		virtual bool MatchesCurseParts(const FMetaModifierDefinition& Definition) const override { return true; }
		virtual bool IsAcceptable(const FMetaModifierDefinition& Definition) override
		{
			// The null controller asks about all players instead of one, and the check is not
			// strict because nothing is being collected yet.
			return IsMetaModifierNameAcceptableForPlayers(&Offer, nullptr, Definition.CodeName, false) == EMetaModifierRejection::Accepted;
		}

	private:
		const AActor& Offer;
	};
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
	// Any other value is overwritten, even one set in the class defaults, so a subclass is tied to
	// its definition by its class name alone.
	if (ArtefactName != RandomParasiteName && ArtefactName != RandomParasiteIntroName && ArtefactName != RandomCurseName)
	{
		ArtefactName = GetClass()->GetFName();
	}
}

// Spawned actors pass through here and actors loaded with a level through PostLoad, so both hooks
// are needed to cover each way a pickup comes into being.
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
	// In an editor world the placeholder must survive, or a drawn name could take its place in the
	// placed actor.
	if (World == nullptr || !World->IsGameWorld())
	{
		return;
	}
	if (ArtefactName == RandomParasiteName || ArtefactName == RandomParasiteIntroName)
	{
		// Has to happen before BeginPlay, which builds the texts from whatever name stands by
		// then.
		ResolveRandomParasite();
	}
	DespawnableActorComponent->OnSerializeState.AddUniqueDynamic(this, &AArtefactCollectible::OnSerializeState);
}

void AArtefactCollectible::ResolveRandomParasite()
{
	FParasiteOfferContext Context(*this);
	const bool bIntro = ArtefactName == RandomParasiteIntroName;
	FName Drawn;
	CollectWeightedMetaModifierCandidates(Context, Drawn, EMetaModifierType::Parasite, false, false, [bIntro](const FMetaModifierDefinition& Definition) {
		// Both placeholders want a small parasite, and the intro one also wants the right arm: a
		// small parasite placed elsewhere can be drawn for "(random-parasite)" but not for
		// "(random-parasite-intro)".
		return Definition.PartType1 == SmallParasiteKey && (!bIntro || Definition.GetSpawnArgName(ParasitePlacementArg) == IntroParasitePlacement);
	});
	// Without a candidate the placeholder stays, which no definition names: nobody can take it.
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
	// Comes before Super so that the base class and the Blueprint's begin-play event already find
	// the texts filled in.
	UpdateDiscoveryTexts();
	Super::BeginPlay();
}

void AArtefactCollectible::UpdateDiscoveryTexts()
{
	DisplayName = GetDisplayName();
	DescriptionText = GetDescription();
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	// The display name and description are set even without a definition; the discovery texts then
	// keep their earlier values, as they do for a type other than parasite or artefact.
	if (Definition == nullptr)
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
		// Texts built in BeginPlay may belong to an earlier name, so a respawn rebuilds them from
		// the name as it stands after SerializeName.
		UpdateDiscoveryTexts();
	}
}

// ---- Acceptance

int32 AArtefactCollectible::GetArtefactAcceptance(const UObject* WorldContextObject, AController* Controller, FName CodeName, bool bStrict)
{
	return static_cast<int32>(IsMetaModifierNameAcceptableForPlayers(WorldContextObject, Controller, CodeName, bStrict));
}

FText AArtefactCollectible::GetAcceptancePrompt(int32 Code)
{
	switch (static_cast<EMetaModifierRejection>(Code))
	{
	case EMetaModifierRejection::Duplicate:
		return NSLOCTEXT("ArtefactCollectible", "PromptDuplicate", "YOU HAVE THIS ALREADY");
	case EMetaModifierRejection::Similar:
		return NSLOCTEXT("ArtefactCollectible", "PromptSimilar", "YOU HAVE SIMILAR ALREADY");
	case EMetaModifierRejection::Blocked:
		return NSLOCTEXT("ArtefactCollectible", "PromptBlocked", "COLLECT NOT ALLOWED");
	case EMetaModifierRejection::Full:
		return NSLOCTEXT("ArtefactCollectible", "PromptFull", "LIMIT REACHED");
	// Also reached by code 0. When CanBeCollected refuses for a reason outside the acceptance
	// check, such as the user policy, focus passes 0 here and the player reads "CANNOT COLLECT
	// THIS".
	default:
		return NSLOCTEXT("ArtefactCollectible", "PromptBad", "CANNOT COLLECT THIS");
	}
}

bool AArtefactCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// The order matters: IsValid must pass before the collector's controller is read for the
	// acceptance check.
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && !ArtefactName.IsNone()
		&& IsUserPolicySatisfied(Collector) && GetArtefactAcceptance(this, Collector->GetController(), ArtefactName, true) == 0;
}

void AArtefactCollectible::OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	// Without a controller or a player character as its pawn, Player is null and CanBeCollected
	// refuses it, so the prompt comes from the acceptance code.
	APlayerCharacter* Player = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	TextPrompt = CanBeCollected(Player) ? DefaultTextPrompt : GetAcceptancePrompt(GetArtefactAcceptance(this, InteractingController, ArtefactName, true));
}

void AArtefactCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (!IsValid(Collector) || !IsUserPolicySatisfied(Collector) || ArtefactName.IsNone())
	{
		return;
	}
	UMetaModifierOwnerComponent* Owner = Collector->GetMetaModifierOwner();
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(ArtefactName);
	if (Definition != nullptr && Definition->Type == EMetaModifierType::Parasite)
	{
		TArray<UMetaModifierComponent*> Parasites;
		Collector->GetMetaModifiersOfType(EMetaModifierType::Parasite, Parasites);
		// Room is made before the spawn: with five held, entry 0 goes and the new one makes five
		// again; with four, nothing goes. Taking entry 0 as the oldest relies on the order in
		// which the list is filled.
		if (Parasites.Num() >= MaxParasites)
		{
			Owner->DestroyMetaModifier(Parasites[0]->CodeName);
		}
	}
	Owner->SpawnMetaModifier(ArtefactName);
}
