#pragma once

#include "CoreMinimal.h"
#include "MinimapPerIconUserData.h"

class UObject;
class UStaticMesh;
class UStaticMeshComponent;
class UTexture;

// One icon of a container: where it is drawn and how, as of the last pass that added it.
struct FMinimapMeshContainerEntry
{
	const UObject* Icon = nullptr;
	const UStaticMesh* Mesh = nullptr;
	const UTexture* Texture = nullptr;
	FTransform Transform;
	FMinimapPerIconUserData UserData;
	bool bStatic = false;
};

/**
 * The icons a map draws in one style (billboards or meshes), kept across passes: each pass adds
 * every icon it draws again and drops the ones that went away (RemoveOld), so per-icon state
 * stays for icons that stay on the map. A static icon keeps the place it was first added at.
 */
class CORVAINRENDER_API FMinimapMeshContainer
{
public:
	FMinimapMeshContainer() = default;
	// A copy (a pass's) takes the entries; it finds them again by icon only once asked to.
	FMinimapMeshContainer(const FMinimapMeshContainer& Other)
		: Entries(Other.Entries)
		, bIndexStale(!Other.Entries.IsEmpty())
	{
	}
	FMinimapMeshContainer& operator=(const FMinimapMeshContainer& Other)
	{
		if (this != &Other)
		{
			Entries = Other.Entries;
			EntryOfIcon.Reset();
			bIndexStale = !Entries.IsEmpty();
		}
		return *this;
	}
	FMinimapMeshContainer(FMinimapMeshContainer&&) = default;
	FMinimapMeshContainer& operator=(FMinimapMeshContainer&&) = default;

	// Reads the component's mesh and world transform now (game thread).
	void Add(const UStaticMeshComponent* Component, const UTexture* Texture, const FMinimapPerIconUserData& UserData, const UObject* Icon, bool bStatic);
	// The same from a record read earlier.
	void Add(const FMinimapMeshContainerEntry& Entry);

	// Drops the entries of these icons.
	template <typename IconType>
	void RemoveOld(const TArray<IconType*>& Icons)
	{
		for (IconType* Icon : Icons)
		{
			RemoveIcon(Icon);
		}
	}
	void RemoveIcon(const UObject* Icon);

	int32 Num() const { return Entries.Num(); }
	const TArray<FMinimapMeshContainerEntry>& GetEntries() const { return Entries; }
	const FMinimapMeshContainerEntry* Find(const UObject* Icon) const;

private:
	void RebuildIndexIfStale() const;

	TArray<FMinimapMeshContainerEntry> Entries;
	mutable TMap<const UObject*, int32> EntryOfIcon;
	mutable bool bIndexStale = false;
};
