#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "KZWResourceManager.generated.h"

class USkeletalMeshComponent;
class UTexture;

// A registered resource; invalid (0) until registration succeeds.
struct KZWPARTICLES_API FKZWResourceHandle
{
	int32 Id = 0;

	bool IsValid() const { return Id != 0; }
	void Invalidate() { Id = 0; }
	bool operator==(const FKZWResourceHandle& Other) const { return Id == Other.Id; }
};

// The particle system's named resources: meshes that effects emit from and textures they read
// (a fluid's velocity field), looked up by name.
// A name holds one resource at a time; a newer registration under the same name replaces it.
UCLASS(Transient)
class KZWPARTICLES_API UKZWResourceManager : public UObject
{
	GENERATED_BODY()

public:
	// The resource manager of the world's particle manager, or null without one.
	static UKZWResourceManager* GetInstance(const UObject* WorldContextObject);

	FKZWResourceHandle RegisterSkeletalMeshResource(FName Name, USkeletalMeshComponent* MeshComponent);
	// Unregisters the name when it still holds the handle's registration; false otherwise.
	bool UnregisterSkeletalMeshResource(FName Name, FKZWResourceHandle Handle);

	USkeletalMeshComponent* FindSkeletalMeshResource(FName Name) const;

	FKZWResourceHandle RegisterTextureResource(FName Name, UTexture* Texture);
	// Unregisters the name when it still holds the handle's registration; false otherwise.
	bool UnregisterTextureResource(FName Name, FKZWResourceHandle Handle);
	UTexture* FindTextureResource(FName Name) const;
	int32 GetNumSkeletalMeshResources() const { return SkeletalMeshes.Num(); }

private:
	struct FMeshResource
	{
		FKZWResourceHandle Handle;
		TWeakObjectPtr<USkeletalMeshComponent> Mesh;
	};

	struct FTextureResource
	{
		FKZWResourceHandle Handle;
		TWeakObjectPtr<UTexture> Texture;
	};

	TMap<FName, FMeshResource> SkeletalMeshes;
	TMap<FName, FTextureResource> Textures;
	int32 LastHandleId = 0;
};
