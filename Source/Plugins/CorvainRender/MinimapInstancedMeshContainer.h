#pragma once

#include "CoreMinimal.h"
#include "MinimapPerIconUserData.h"

class UInstancedStaticMeshComponent;
class UTexture;

// One instanced component of a pass: its instances in world space.
struct FMinimapInstancedMeshEntry
{
	TArray<FTransform> InstanceTransforms;
	const UTexture* Texture = nullptr;
	FMinimapPerIconUserData UserData;
};

// The instanced meshes (trails, the path highlight) one pass draws.
class CORVAINRENDER_API FMinimapInstancedMeshContainer
{
public:
	// Reads the component's instances now (game thread); one without instances adds nothing.
	void Add(const UInstancedStaticMeshComponent* Component, const UTexture* Texture, const FMinimapPerIconUserData& UserData);
	void Add(FMinimapInstancedMeshEntry Entry);
	void Reset() { Entries.Reset(); }

	int32 Num() const { return Entries.Num(); }
	const TArray<FMinimapInstancedMeshEntry>& GetEntries() const { return Entries; }

private:
	TArray<FMinimapInstancedMeshEntry> Entries;
};
