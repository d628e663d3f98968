/*
 * Stores parameter values set at run time over a parent material. Reads look in the instance's own
 * map first, then climb through parent instances, and for scalars and vectors end at the defaults
 * of a UMaterial. Scalar and vector setters also append to the Writes recording, which the reads
 * do not consult, so clearing it changes no value.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "Engine/Texture.h"

#include "Materials/Material.h"

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	// Without an outer the instance goes into the transient package, which is not saved.
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter != nullptr ? InOuter : GetTransientPackage(), Name);
	Instance->Parent = ParentMaterial;
	return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	ScalarValues.Add(ParameterName, Value);
	FMaterialParameterWrite& Write = Writes.Add_GetRef();
	// Resets the whole entry, so bVector is false and Vector black for a scalar write.
	Write = FMaterialParameterWrite();
	Write.Name = ParameterName;
	Write.Scalar = Value;
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, FLinearColor Value)
{
	VectorValues.Add(ParameterName, Value);
	FMaterialParameterWrite& Write = Writes.Add_GetRef();
	Write = FMaterialParameterWrite();
	Write.Name = ParameterName;
	// Tells a reader of the recording which of the two value fields counts.
	Write.bVector = true;
	Write.Vector = Value;
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	// Texture writes are kept in the map but not recorded in Writes.
	TextureValues.Add(ParameterName, Value);
}

UTexture* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
	if (const TWeakObjectPtr<UTexture>* Value = TextureValues.Find(ParameterName))
	{
		// An entry found here ends the search: if its texture is gone the result is null, not the
		// parent's texture.
		return Value->Get();
	}
	// A parent that is a plain UMaterial ends the climb with null, as it has no texture defaults.
	const UMaterialInstanceDynamic* ParentInstance = Cast<UMaterialInstanceDynamic>(Parent);
	return ParentInstance != nullptr ? ParentInstance->K2_GetTextureParameterValue(ParameterName) : nullptr;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
	if (const float* Value = ScalarValues.Find(ParameterName))
	{
		return *Value;
	}
	if (const UMaterialInstanceDynamic* ParentInstance = Cast<UMaterialInstanceDynamic>(Parent))
	{
		// The nearest value wins: with 0.3 set on the parent instance and a material default of 1,
		// this reads 0.3.
		return ParentInstance->K2_GetScalarParameterValue(ParameterName);
	}
	const UMaterial* Material = Cast<UMaterial>(Parent);
	const float* Default = Material != nullptr ? Material->ScalarParameterDefaults.Find(ParameterName) : nullptr;
	return Default != nullptr ? *Default : 0.f;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
	FLinearColor Value = FLinearColor::Black;
	// The result can be ignored, since a failed lookup leaves Value black.
	GetVectorParameterValue(ParameterName, Value);
	return Value;
}

bool UMaterialInstanceDynamic::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	if (const FLinearColor* Value = VectorValues.Find(ParameterName))
	{
		OutValue = *Value;
		return true;
	}
	if (const UMaterialInstanceDynamic* ParentInstance = Cast<UMaterialInstanceDynamic>(Parent))
	{
		return ParentInstance->GetVectorParameterValue(ParameterName, OutValue);
	}
	const UMaterial* Material = Cast<UMaterial>(Parent);
	const FLinearColor* Default = Material != nullptr ? Material->VectorParameterDefaults.Find(ParameterName) : nullptr;
	if (Default == nullptr)
	{
		// OutValue is untouched here, and K2_GetVectorParameterValue relies on that for its
		// fallback.
		return false;
	}
	OutValue = *Default;
	return true;
}
