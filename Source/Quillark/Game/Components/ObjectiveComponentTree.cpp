/*
 * Keeps the tree of child objectives below an objective and passes its HUD details on. On the
 * authority, adding a child asks the owning system about the name, links the child, starts it and
 * then raises events on parent and system, so a parent must belong to a system first. Clients
 * reach the same events by comparing the replicated child list with the old one and with
 * ClientLocalChildObjectiveComponents, which records what was already announced. HUD edits share
 * one path that changes a copy, stores it and keeps the result for replication.
 */
#include "Game/Components/ObjectiveComponent.h"

#include "Blueprint/UserWidget.h"
#include "GameFramework/Actor.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"

namespace
{
	const FName PrimaryObjectiveName(TEXT("Biome"));
}

void UObjectiveComponent::AddChildObjective(UObjectiveComponent* ChildObjective)
{
	// A refusal is silent: without authority, for null, for a child already listed, or for a name
	// the system rejects, nothing is changed and no event is raised.
	if (!HasObjectiveAuthority() || ChildObjective == nullptr || ChildObjectiveComponents.Contains(ChildObjective))
	{
		return;
	}
	UObjectiveSystemComponent* System = ObjectiveSystemComponent;
	if (System == nullptr || !System->AdmitsObjectiveName(ChildObjective->ObjectiveName))
	{
		return;
	}
	// Recorded only after the name check has passed; the other way round, a once-only name would
	// block itself. The links and the list entry follow before BeginObjective, so the child starts
	// with its parent and system in place.
	System->RecordObjectiveName(ChildObjective->ObjectiveName);
	ChildObjective->ParentObjectiveComponent = this;
	ChildObjective->ObjectiveSystemComponent = System;
	ChildObjectiveComponents.Add(ChildObjective);
	ChildObjective->BeginObjective();
	OnChildObjectiveAdded.Broadcast(this, ChildObjective);
	System->OnChildObjectiveAdded.Broadcast(System, this, ChildObjective);
}

UObjectiveComponent* UObjectiveComponent::AddChildObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName)
{
	// The name is checked before spawning so that a refused name leaves no new actor in the world.
	// AddChildObjective checks again with the child's own name, which can differ when None is
	// passed here.
	if (!HasObjectiveAuthority() || ObjectiveSystemComponent == nullptr || !ObjectiveSystemComponent->AdmitsObjectiveName(InObjectiveName))
	{
		return nullptr;
	}
	UObjectiveComponent* Child = ObjectiveSystemComponent->SpawnObjectiveActor(ActorClass, InObjectiveName);
	AddChildObjective(Child);
	return Child;
}

UObjectiveComponent* UObjectiveComponent::AddChildObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName)
{
	if (!HasObjectiveAuthority() || ObjectiveSystemComponent == nullptr || !ObjectiveSystemComponent->AdmitsObjectiveName(InObjectiveName))
	{
		return nullptr;
	}
	UObjectiveComponent* Child = ObjectiveSystemComponent->SpawnObjectiveComponent(ObjectiveClass, InObjectiveName);
	AddChildObjective(Child);
	return Child;
}

void UObjectiveComponent::RemoveChildObjective(UObjectiveComponent* ChildObjective)
{
	// The parent link must agree with the list, so a child that has since been linked to another
	// parent is not detached from here.
	if (HasObjectiveAuthority() && ChildObjective != nullptr && ChildObjectiveComponents.Contains(ChildObjective) &&
		ChildObjective->ParentObjectiveComponent == this)
	{
		DetachChild(ChildObjective);
	}
}

void UObjectiveComponent::DetachChild(UObjectiveComponent* Child)
{
	// Read before the link is cleared below, because it is the fallback for the system event when
	// this objective has no valid system itself.
	UObjectiveSystemComponent* System = Child->ObjectiveSystemComponent;
	Child->ParentObjectiveComponent = nullptr;
	Child->ObjectiveSystemComponent = nullptr;
	ChildObjectiveComponents.Remove(Child);
	// Listeners get a child that is already out of the list and has no parent or system, so they
	// must take the parent from the event's first argument.
	OnChildObjectiveRemoved.Broadcast(this, Child);
	System = IsValid(ObjectiveSystemComponent) ? ObjectiveSystemComponent : System;
	if (IsValid(System))
	{
		System->OnChildObjectiveRemoved.Broadcast(System, this, Child);
	}
}

UObjectiveComponent* UObjectiveComponent::FindChildObjective(FName InObjectiveName, bool bRecursive) const
{
	// Depth first: a child's own children are searched before its next sibling. With children A
	// and X, where A also has a child X, a search with false returns the X below A. The inner call
	// passes true, so the search ends at grandchildren.
	for (const UObjectiveComponent* Child : ChildObjectiveComponents)
	{
		if (!IsValid(Child))
		{
			continue;
		}
		if (Child->ObjectiveName == InObjectiveName)
		{
			return const_cast<UObjectiveComponent*>(Child);
		}
		// The reflected flag reads backwards: false is the search that also takes grandchildren.
		if (!bRecursive)
		{
			if (UObjectiveComponent* Grandchild = Child->FindChildObjective(InObjectiveName, true))
			{
				return Grandchild;
			}
		}
	}
	return nullptr;
}

void UObjectiveComponent::GetChildObjectives(TArray<UObjectiveComponent*>& OutChildObjectives) const
{
	OutChildObjectives.Reset();
	for (UObjectiveComponent* Child : ChildObjectiveComponents)
	{
		if (IsValid(Child))
		{
			OutChildObjectives.Add(Child);
		}
	}
}

bool UObjectiveComponent::IsPrimaryObjective() const
{
	// Climbs the parent links, so everything below an objective with the primary name counts as
	// primary too, at any depth. A broken parent link ends the climb with false.
	return ObjectiveName == PrimaryObjectiveName || (IsValid(ParentObjectiveComponent) && ParentObjectiveComponent->IsPrimaryObjective());
}

UHUDDetailsComponent* UObjectiveComponent::FindHUDDetails()
{
	// The component is looked up once and cached. A failed lookup is not remembered, so a HUD
	// component added to the owner later is still found by the next call.
	if (HUDDetailsComponent == nullptr && GetOwner() != nullptr)
	{
		HUDDetailsComponent = GetOwner()->FindComponentByClass<UHUDDetailsComponent>();
	}
	return HUDDetailsComponent;
}

void UObjectiveComponent::ChangeHUDDetails(TFunctionRef<void(FHUDDetailsData&)> Change)
{
	UHUDDetailsComponent* Details = FindHUDDetails();
	if (Details == nullptr)
	{
		return;
	}
	// Change works on a copy, so the HUD component sees one finished update through SetDetails.
	// HUDDetailsData is then read back from the component instead of taken from Copy, so it holds
	// what the component really kept.
	FHUDDetailsData Copy = Details->Details;
	Change(Copy);
	Details->SetDetails(Copy);
	HUDDetailsData = Details->Details;
}

void UObjectiveComponent::SetHUDTitle(FText Title)
{
	ChangeHUDDetails([&Title](FHUDDetailsData& Data) { Data.Title = Title; });
}

void UObjectiveComponent::SetHUDDescription(FText Description)
{
	ChangeHUDDetails([&Description](FHUDDetailsData& Data) { Data.Description = Description; });
}

void UObjectiveComponent::SetHUDWidgetClass(TSubclassOf<UObject> WidgetClass)
{
	UClass* Class = WidgetClass.Get();
	// Null or a class that is not a user widget clears the widget instead of leaving the previous
	// one in place.
	const bool bWidget = Class != nullptr && Class->IsChildOf(UUserWidget::StaticClass());
	ChangeHUDDetails([Class, bWidget](FHUDDetailsData& Data) { Data.Widget = bWidget ? TSoftClassPtr<UObject>(Class) : TSoftClassPtr<UObject>(); });
}

void UObjectiveComponent::SetHUDDetails(const FHUDDetailsData& NewDetails)
{
	ChangeHUDDetails([&NewDetails](FHUDDetailsData& Data) { Data = NewDetails; });
}

void UObjectiveComponent::OnRep_HUDDetailsData()
{
	if (UHUDDetailsComponent* Details = FindHUDDetails())
	{
		Details->SetDetails(HUDDetailsData);
	}
}

void UObjectiveComponent::OnRep_ChildObjectiveComponents(const TArray<UObjectiveComponent*>& OldChildObjectives)
{
	// With an old list of A and B and a new one of B and C, A is removed and C is added. The local
	// record is searched as well, so a child announced by another route also gets its removal
	// event.
	TArray<UObjectiveComponent*> Removed;
	for (UObjectiveComponent* Child : OldChildObjectives)
	{
		if (Child != nullptr && !ChildObjectiveComponents.Contains(Child))
		{
			Removed.AddUnique(Child);
		}
	}
	for (UObjectiveComponent* Child : ClientLocalChildObjectiveComponents)
	{
		if (Child != nullptr && !ChildObjectiveComponents.Contains(Child))
		{
			Removed.AddUnique(Child);
		}
	}
	TArray<UObjectiveComponent*> Added;
	for (UObjectiveComponent* Child : ChildObjectiveComponents)
	{
		// Null entries are skipped here. If a later update fills one in, the child is missing from
		// the old list and counts as added then.
		if (IsValid(Child) && !OldChildObjectives.Contains(Child))
		{
			Added.AddUnique(Child);
		}
	}
	for (UObjectiveComponent* Child : Removed)
	{
		// A child that is being destroyed is no longer written to, but its removal is still
		// announced so that listeners can drop it.
		if (IsValid(Child))
		{
			Child->ParentObjectiveComponent = nullptr;
			Child->ObjectiveSystemComponent = nullptr;
		}
		OnChildObjectiveRemoved.Broadcast(this, Child);
		if (IsValid(ObjectiveSystemComponent))
		{
			ObjectiveSystemComponent->OnChildObjectiveRemoved.Broadcast(ObjectiveSystemComponent, this, Child);
		}
		ClientLocalChildObjectiveComponents.Remove(Child);
	}
	for (UObjectiveComponent* Child : Added)
	{
		AnnounceReplicatedChild(Child);
	}
}

void UObjectiveComponent::AnnounceReplicatedChild(UObjectiveComponent* Child)
{
	// Already announced (a repeated entry, or the system announced it with its parent): not again.
	if (ClientLocalChildObjectiveComponents.Contains(Child))
	{
		return;
	}
	Child->ParentObjectiveComponent = this;
	// Without a valid system the child keeps the system link it has, and only the parent's event
	// is raised.
	if (IsValid(ObjectiveSystemComponent))
	{
		Child->ObjectiveSystemComponent = ObjectiveSystemComponent;
	}
	OnChildObjectiveAdded.Broadcast(this, Child);
	if (IsValid(ObjectiveSystemComponent))
	{
		ObjectiveSystemComponent->OnChildObjectiveAdded.Broadcast(ObjectiveSystemComponent, this, Child);
	}
	ClientLocalChildObjectiveComponents.Add(Child);
}
