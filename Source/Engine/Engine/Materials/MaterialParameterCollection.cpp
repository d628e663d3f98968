/*
 * Finds collection parameters by name and keeps one world's values on top of the collection's
 * defaults. A world reaches its instance through a subsystem, in the UWorld method defined at the
 * end. A name must be found in the collection before its first value is stored, and accepted
 * writes are recorded by name. Getters ask the collection first, then prefer the written value to
 * the default. Scalars are looked up through a cached index, vectors by walking the list.
 */
#include "Materials/MaterialParameterCollection.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Materials/Private/MaterialParameterCollectionSubsystem.h"

const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	// The count starts at -1, which no array length equals, so the first call builds the index
	// even for an empty list.
	if (IndexedScalarCount != ScalarParameters.Num())
	{
		IndexedScalarCount = ScalarParameters.Num();
		ScalarIndex.Reset();
		// The first of equal names wins, as a walk from the front finds it.
		for (int32 Index = ScalarParameters.Num() - 1; Index >= 0; --Index)
		{
			// Add replaces an earlier entry: for the names A, B, A the index ends with A at 0 and
			// B at 1.
			ScalarIndex.Add(ScalarParameters[Index].ParameterName, Index);
		}
	}
	const int32* Index = ScalarIndex.Find(ParameterName);
	// A rename keeps the list's length and so does not rebuild the index; the name at the found
	// position is therefore compared again.
	if (Index == nullptr || !ScalarParameters.IsValidIndex(*Index) || ScalarParameters[*Index].ParameterName != ParameterName)
	{
		// A renamed entry: walk the list as before.
		for (const FCollectionScalarParameter& Parameter : ScalarParameters)
		{
			if (Parameter.ParameterName == ParameterName)
			{
				return &Parameter;
			}
		}
		return nullptr;
	}
	// Points into the array itself, so it must not be kept across a change to ScalarParameters.
	return &ScalarParameters[*Index];
}

const FCollectionVectorParameter* UMaterialParameterCollection::GetVectorParameterByName(FName ParameterName) const
{
	for (const FCollectionVectorParameter& Parameter : VectorParameters)
	{
		if (Parameter.ParameterName == ParameterName)
		{
			return &Parameter;
		}
	}
	return nullptr;
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float Value)
{
	// A parameter written before was found in the collection then: no search of it again.
	if (float* Existing = Collection != nullptr ? ScalarValues.Find(ParameterName) : nullptr)
	{
		*Existing = Value;
		// Recorded on repeated writes too, so a name appears once per accepted call, not once per
		// parameter.
		Writes.Add(ParameterName);
		return true;
	}
	if (Collection == nullptr || Collection->GetScalarParameterByName(ParameterName) == nullptr)
	{
		return false;
	}
	ScalarValues.Add(ParameterName, Value);
	Writes.Add(ParameterName);
	return true;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	// Unlike scalars, a vector name is checked against the collection on every write.
	if (Collection == nullptr || Collection->GetVectorParameterByName(ParameterName) == nullptr)
	{
		return false;
	}
	VectorValues.Add(ParameterName, Value);
	Writes.Add(ParameterName);
	return true;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	const FCollectionScalarParameter* Parameter = Collection != nullptr ? Collection->GetScalarParameterByName(ParameterName) : nullptr;
	if (Parameter == nullptr)
	{
		// OutValue keeps the caller's value, which lets a caller preset its own fallback.
		return false;
	}
	const float* Value = ScalarValues.Find(ParameterName);
	// The default is read at call time, not copied, so an edited default shows until this world
	// writes its own value.
	OutValue = Value != nullptr ? *Value : Parameter->DefaultValue;
	return true;
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
	const FCollectionVectorParameter* Parameter = Collection != nullptr ? Collection->GetVectorParameterByName(ParameterName) : nullptr;
	if (Parameter == nullptr)
	{
		return false;
	}
	const FLinearColor* Value = VectorValues.Find(ParameterName);
	OutValue = Value != nullptr ? *Value : Parameter->DefaultValue;
	return true;
}

UMaterialParameterCollectionInstance* UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection)
{
	// A null collection gives null without asking for the subsystem.
	UMaterialParameterCollectionSubsystem* Subsystem = Collection != nullptr ? GetSubsystem<UMaterialParameterCollectionSubsystem>() : nullptr;
	return Subsystem != nullptr ? Subsystem->FindOrAddInstance(Collection) : nullptr;
}
