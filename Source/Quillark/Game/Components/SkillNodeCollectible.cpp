/*
 * Offers a skill node for pickup and stores it with the player as this actor's class, so two
 * instances of one class count as the same node. BeginPlay settles the texts, CanBeCollected
 * decides, OnCollected hands the class to the collector's inventory, and gaining focus turns a
 * refusal into a prompt by asking that same inventory.
 */
#include "Game/Components/SkillNodeCollectible.h"

#include "CorvainGameplayStatics.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapObject.h"

ASkillNodeCollectible::ASkillNodeCollectible()
	: ASkillNodeCollectible(FObjectInitializer::Get())
{
}

ASkillNodeCollectible::ASkillNodeCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	CollectibleType = ECollectibleType::Generic;
	bSingleUnlockInstance = true;
}

FText ASkillNodeCollectible::GetDisplayName() const
{
	// A class that kept the base's placeholder name shows the node's own name.
	if (DisplayName.IsEmpty() || DisplayName.ToString() == TEXT("Undefined Collectible, please report"))
	{
		return UCorvainGameplayStatics::GetMetaModifierName(SkillNode);
	}
	return DisplayName;
}

void ASkillNodeCollectible::BeginPlay()
{
	// Stored before the base's BeginPlay runs, so the base starts with the resolved texts.
	DisplayName = GetDisplayName();
	DescriptionText = GetDescription();
	Super::BeginPlay();
}

bool ASkillNodeCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// The collector is checked before its inventory is read; a null collector stops the chain
	// there.
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && !SkillNode.IsNone()
		&& IsUserPolicySatisfied(Collector) && !Collector->Inventory->HasUnlockedItem(GetClass()) && !Collector->Inventory->HasPendingUnlockItem(GetClass());
}

void ASkillNodeCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (IsValid(Collector) && !SkillNode.IsNone() && IsUserPolicySatisfied(Collector))
	{
		Collector->Inventory->ServerAddPendingUnlockItem(GetClass());
	}
}

void ASkillNodeCollectible::OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	APlayerCharacter* Player = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	// A node that can be collected keeps the prompt it has.
	if (CanBeCollected(Player))
	{
		return;
	}
	// Null for a missing controller, no pawn or a pawn of another class; this branch must come
	// before those that read the inventory.
	if (Player == nullptr)
	{
		TextPrompt = NSLOCTEXT("SkillNodeCollectible", "PromptBad", "CANNOT COLLECT THIS");
	}
	else if (Player->Inventory->HasPendingUnlockItem(GetClass()))
	{
		TextPrompt = NSLOCTEXT("SkillNodeCollectible", "PromptPending", "YOU ARE CARRYING THIS ALREADY");
	}
	else if (Player->Inventory->HasUnlockedItem(GetClass()))
	{
		TextPrompt = NSLOCTEXT("SkillNodeCollectible", "PromptDuplicate", "YOU HAVE THIS ALREADY");
	}
}
