/*
 * Holds the HUD details of an actor and broadcasts OnDetailsChanged when a setter alters them. The
 * text setters share SetText, and the two flag setters make the same comparison themselves.
 */
#include "Game/Components/HUDDetailsComponent.h"

#include "Game/Components/NamedActor.h"
#include "GameFramework/Actor.h"

void UHUDDetailsComponent::BeginPlay()
{
	Super::BeginPlay();
	const INamedActor* Named = Cast<INamedActor>(GetOwner());
	// A title that is already set wins over the owner's display name. The name is stored without a
	// broadcast, so a listener bound earlier is not told of it.
	if (Details.Title.IsEmpty() && Named != nullptr)
	{
		const FText Name = Named->GetDisplayName();
		if (!Name.IsEmpty())
		{
			Details.Title = Name;
		}
	}
}

void UHUDDetailsComponent::SetDetails(const FHUDDetailsData& NewDetails)
{
	Details = NewDetails;
	OnDetailsChanged.Broadcast(this);
}

void UHUDDetailsComponent::SetText(FText& Target, const FText& NewText)
{
	// Comparing first spares listeners a refresh when a caller sets the same text repeatedly.
	if (!Target.EqualTo(NewText))
	{
		Target = NewText;
		OnDetailsChanged.Broadcast(this);
	}
}

void UHUDDetailsComponent::SetTitle(const FText& NewTitle)
{
	SetText(Details.Title, NewTitle);
}

void UHUDDetailsComponent::SetPrompt(const FText& NewPrompt)
{
	SetText(Details.Prompt, NewPrompt);
}

void UHUDDetailsComponent::SetPromptSecondary(const FText& NewPrompt)
{
	SetText(Details.PromptSecondary, NewPrompt);
}

void UHUDDetailsComponent::SetDescription(const FText& NewDescription)
{
	SetText(Details.Description, NewDescription);
}

void UHUDDetailsComponent::SetCanInteract(bool bNewCanInteract)
{
	// The flag is a one-bit integer, so it is turned into a bool before the comparison.
	if (static_cast<bool>(Details.bCanInteract) != bNewCanInteract)
	{
		Details.bCanInteract = bNewCanInteract;
		OnDetailsChanged.Broadcast(this);
	}
}

void UHUDDetailsComponent::SetCanInteractSecondary(bool bNewCanInteractSecondary)
{
	if (static_cast<bool>(Details.bCanInteractSecondary) != bNewCanInteractSecondary)
	{
		Details.bCanInteractSecondary = bNewCanInteractSecondary;
		OnDetailsChanged.Broadcast(this);
	}
}
