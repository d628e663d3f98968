/*
 * Keeps a mesh component's material slots in OverrideMaterials and turns slots into dynamic
 * material instances on demand. The parameter setters share one walk over the slots, which reads a
 * slot through GetMaterial, makes it dynamic through CreateDynamicMaterialInstance if needed, and
 * then writes the value. Replacements go through SetMaterial, which grows the array and marks the
 * render state dirty.
 */
#include "Components/MeshComponent.h"

#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Every slot that holds a material, as a dynamic instance made once: a slot made dynamic by an
	// earlier call (the usual case) is written as it is.
	template <typename FWrite>
	void ForEachMaterialInstance(UMeshComponent& Mesh, FWrite&& Write)
	{
		const int32 NumSlots = Mesh.GetNumMaterials();
		for (int32 Slot = 0; Slot < NumSlots; ++Slot)
		{
			UMaterialInterface* Current = Mesh.GetMaterial(Slot);
			if (Current == nullptr)
			{
				// An empty slot stays empty: there is no material to make an instance from.
				continue;
			}
			UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Current);
			if (Instance == nullptr)
			{
				Instance = Mesh.CreateDynamicMaterialInstance(Slot);
			}
			if (Instance != nullptr)
			{
				Write(*Instance);
			}
		}
	}
}

UMeshComponent::UMeshComponent() = default;

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UPrimitiveComponent(ObjectInitializer)
{
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
	return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	if (ElementIndex < 0)
	{
		return;
	}
	if (OverrideMaterials.Num() <= ElementIndex)
	{
		// Slots added on the way are null. With one entry, setting index 3 grows the array to four
		// and leaves slots 1 and 2 empty.
		OverrideMaterials.SetNumZeroed(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
	MarkRenderStateDirty();
}

UMaterialInstanceDynamic* UMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial, FName OptionalName)
{
	if (ElementIndex < 0)
	{
		return nullptr;
	}
	UMaterialInterface* Current = GetMaterial(ElementIndex);
	UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Current);
	// Asking again without a source returns the instance already in the slot, so parameters
	// written to it earlier survive. A different source replaces it.
	if (Existing != nullptr && (SourceMaterial == nullptr || SourceMaterial == Existing))
	{
		return Existing;
	}
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(SourceMaterial != nullptr ? SourceMaterial : Current, this, OptionalName);
	// Going through the virtual SetMaterial grows the array for an index past its end.
	SetMaterial(ElementIndex, Instance);
	return Instance;
}

void UMeshComponent::SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material)
{
	const int32 Index = GetMaterialIndex(MaterialSlotName);
	if (Index != INDEX_NONE)
	{
		SetMaterial(Index, Material);
	}
}

void UMeshComponent::SetVectorParameterValueOnMaterials(FName ParameterName, const FVector ParameterValue)
{
	ForEachMaterialInstance(*this, [&](UMaterialInstanceDynamic& Instance) { Instance.SetVectorParameterValue(ParameterName, FLinearColor(ParameterValue)); });
}

void UMeshComponent::SetScalarParameterValueOnMaterials(FName ParameterName, float ParameterValue)
{
	ForEachMaterialInstance(*this, [&](UMaterialInstanceDynamic& Instance) { Instance.SetScalarParameterValue(ParameterName, ParameterValue); });
}
