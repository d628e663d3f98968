/*
 * Answers material queries from two sources, the base component's materials first and the mesh's
 * own slots as the fallback, and marks the render state dirty when the mesh changes.
 */
#include "Components/StaticMeshComponent.h"

UStaticMeshComponent::UStaticMeshComponent() = default;

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UMeshComponent(ObjectInitializer)
{
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// Setting the same mesh again, or null over null, returns false and leaves the render state
	// alone.
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	MarkRenderStateDirty();
	return true;
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
	const int32 MeshSlots = StaticMesh != nullptr ? StaticMesh->StaticMaterials.Num() : 0;
	// The larger count wins: 2 mesh slots and a base count of 3 give 3.
	return FMath::Max(MeshSlots, UMeshComponent::GetNumMaterials());
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
	if (UMaterialInterface* Override = UMeshComponent::GetMaterial(ElementIndex))
	{
		return Override;
	}
	return StaticMesh != nullptr && StaticMesh->StaticMaterials.IsValidIndex(ElementIndex) ? StaticMesh->StaticMaterials[ElementIndex].MaterialInterface : nullptr;
}

int32 UStaticMeshComponent::GetMaterialIndex(FName MaterialSlotName) const
{
	if (StaticMesh != nullptr)
	{
		for (int32 Slot = 0; Slot < StaticMesh->StaticMaterials.Num(); ++Slot)
		{
			// The first slot wins when names repeat.
			if (StaticMesh->StaticMaterials[Slot].MaterialSlotName == MaterialSlotName)
			{
				return Slot;
			}
		}
	}
	return INDEX_NONE;
}
