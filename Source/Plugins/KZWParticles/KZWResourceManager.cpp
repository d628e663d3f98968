/*
 * Maps names to skeletal meshes and textures in two separate tables, so one name can be used in
 * both. Registering returns a handle, and unregistering needs the same name and handle. Objects
 * are held weakly: registration does not keep them alive.
 */
#include "KZWResourceManager.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/Texture.h"
#include "KZWManagerComponent.h"

UKZWResourceManager* UKZWResourceManager::GetInstance(const UObject* WorldContextObject)
{
	UKZWManagerComponent* Manager = UKZWManagerComponent::TryGetInstance(WorldContextObject);
	return Manager != nullptr ? Manager->GetResourceManager() : nullptr;
}

FKZWResourceHandle UKZWResourceManager::RegisterSkeletalMeshResource(FName Name, USkeletalMeshComponent* MeshComponent)
{
	if (Name.IsNone() || !IsValid(MeshComponent))
	{
		return FKZWResourceHandle();
	}
	FMeshResource Resource;
	// Both tables draw from this counter, which is raised before use, so the first id is 1 and 0
	// stays free for refused registrations.
	Resource.Handle.Id = ++LastHandleId;
	Resource.Mesh = MeshComponent;
	SkeletalMeshes.Add(Name, Resource);
	return Resource.Handle;
}

bool UKZWResourceManager::UnregisterSkeletalMeshResource(FName Name, FKZWResourceHandle Handle)
{
	const FMeshResource* Resource = SkeletalMeshes.Find(Name);
	// If two callers register the same name and get ids 1 and 2, unregistering with 1 returns
	// false and the second registration stays.
	if (Resource == nullptr || !Handle.IsValid() || !(Resource->Handle == Handle))
	{
		return false;
	}
	SkeletalMeshes.Remove(Name);
	return true;
}

USkeletalMeshComponent* UKZWResourceManager::FindSkeletalMeshResource(FName Name) const
{
	const FMeshResource* Resource = SkeletalMeshes.Find(Name);
	// A destroyed mesh gives null, but its entry stays in the table, and in the count, until
	// unregistered or replaced.
	return Resource != nullptr ? Resource->Mesh.Get() : nullptr;
}

FKZWResourceHandle UKZWResourceManager::RegisterTextureResource(FName Name, UTexture* Texture)
{
	if (Name.IsNone() || !IsValid(Texture))
	{
		return FKZWResourceHandle();
	}
	FTextureResource Resource;
	Resource.Handle.Id = ++LastHandleId;
	Resource.Texture = Texture;
	Textures.Add(Name, Resource);
	return Resource.Handle;
}

bool UKZWResourceManager::UnregisterTextureResource(FName Name, FKZWResourceHandle Handle)
{
	const FTextureResource* Resource = Textures.Find(Name);
	if (Resource == nullptr || !Handle.IsValid() || !(Resource->Handle == Handle))
	{
		return false;
	}
	Textures.Remove(Name);
	return true;
}

UTexture* UKZWResourceManager::FindTextureResource(FName Name) const
{
	const FTextureResource* Resource = Textures.Find(Name);
	return Resource != nullptr ? Resource->Texture.Get() : nullptr;
}
