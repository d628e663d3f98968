/*
 * Keeps one entry per icon in a dense array, with a map from icon to array position beside it.
 * Adding an icon again overwrites its entry in place, and removal fills the hole with the last
 * entry, so order is not kept. A copied container has only the array; the map is rebuilt on first
 * use.
 */
#include "MinimapMeshContainer.h"

#include "Components/StaticMeshComponent.h"

void FMinimapMeshContainer::Add(const UStaticMeshComponent* Component, const UTexture* Texture, const FMinimapPerIconUserData& UserData, const UObject* Icon, bool bStatic)
{
	if (Component == nullptr)
	{
		return;
	}
	FMinimapMeshContainerEntry Entry;
	Entry.Icon = Icon;
	Entry.Mesh = Component->GetStaticMesh();
	Entry.Texture = Texture;
	Entry.Transform = Component->GetComponentTransform();
	Entry.UserData = UserData;
	Entry.bStatic = bStatic;
	Add(Entry);
}

// Runs before each use of the map. It writes mutable members, so even a const Find on a fresh copy
// must not race another call.
void FMinimapMeshContainer::RebuildIndexIfStale() const
{
	if (!bIndexStale)
	{
		return;
	}
	EntryOfIcon.Reset();
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		EntryOfIcon.Add(Entries[Index].Icon, Index);
	}
	bIndexStale = false;
}

void FMinimapMeshContainer::Add(const FMinimapMeshContainerEntry& Entry)
{
	RebuildIndexIfStale();
	if (const int32* Found = EntryOfIcon.Find(Entry.Icon))
	{
		FMinimapMeshContainerEntry& Kept = Entries[*Found];
		const FTransform KeptTransform = Kept.Transform;
		const bool bWasStatic = Kept.bStatic;
		Kept = Entry;
		// The first place holds only if the entry was static and still is; otherwise the new
		// transform stands.
		if (bWasStatic && Entry.bStatic)
		{
			Kept.Transform = KeptTransform;
		}
		return;
	}
	EntryOfIcon.Add(Entry.Icon, Entries.Num());
	Entries.Add(Entry);
}

void FMinimapMeshContainer::RemoveIcon(const UObject* Icon)
{
	RebuildIndexIfStale();
	const int32* Found = EntryOfIcon.Find(Icon);
	if (Found == nullptr)
	{
		return;
	}
	// The position is copied out because removing the key invalidates Found.
	const int32 Index = *Found;
	EntryOfIcon.Remove(Icon);
	const int32 Last = Entries.Num() - 1;
	if (Index != Last)
	{
		// With entries A, B, C, removing A moves C to position 0 and points C's key there.
		Entries[Index] = Entries[Last];
		EntryOfIcon.Add(Entries[Index].Icon, Index);
	}
	Entries.RemoveAt(Last);
}

const FMinimapMeshContainerEntry* FMinimapMeshContainer::Find(const UObject* Icon) const
{
	RebuildIndexIfStale();
	const int32* Found = EntryOfIcon.Find(Icon);
	return Found != nullptr ? &Entries[*Found] : nullptr;
}
