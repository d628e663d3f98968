#include "UObject/Struct.h"

#include "Serialization/Archive.h"
#include "UObject/Property.h"
#include "Private/ReflectionRegistry.h"

#include <cstring>

namespace
{
	// Counts the changes to any struct's properties: a struct property holds references when its
	// struct's properties do, so one struct gaining a property can change another's list.
	uint32 GPropertyGeneration = 1;
}

UStruct::UStruct(EInternalConstruct)
	: UField(InternalConstruct)
{
}

UStruct::~UStruct()
{
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

int32 UStruct::GetStructureSize() const
{
	return (PropertiesSize + MinAlignment - 1) & ~(MinAlignment - 1);
}

void UStruct::SetPropertiesSize(int32 Size, int32 Alignment)
{
	PropertiesSize = Size;
	MinAlignment = Alignment < 1 ? 1 : Alignment;
}

const TArray<FProperty*>& UStruct::GetOwnProperties() const
{
	UE::CoreUObject::Private::EnsureLinked();
	return OwnProperties;
}

const TArray<FProperty*>& UStruct::GetProperties() const
{
	UE::CoreUObject::Private::EnsureLinked();
	if (!bLinked)
	{
		const_cast<UStruct*>(this)->StaticLink();
	}
	return AllProperties;
}

const TArray<FProperty*>& UStruct::GetReferenceProperties() const
{
	const TArray<FProperty*>& All = GetProperties();
	if (ReferencePropertiesGeneration != GPropertyGeneration)
	{
		ReferenceProperties.Reset();
		for (FProperty* Property : All)
		{
			if (Property->ContainsObjectReference())
			{
				ReferenceProperties.Add(Property);
			}
		}
		ReferencePropertiesGeneration = GPropertyGeneration;
	}
	return ReferenceProperties;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (FProperty* Property : GetProperties())
	{
		if (Property->GetFName() == InName)
		{
			return Property;
		}
	}
	return nullptr;
}

void UStruct::AddCppProperty(FProperty* Property)
{
	++GPropertyGeneration;
	OwnProperties.Add(Property);
	if (bLinked)
	{
		AllProperties.Add(Property);
	}
}

void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	const int32 Stride = GetStructureSize();
	std::memset(Dest, 0, (size_t)(Stride * ArrayDim));
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		for (FProperty* Property : GetProperties())
		{
			Property->InitializeValue_InContainer((uint8*)Dest + Index * Stride);
		}
	}
}

void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	const int32 Stride = GetStructureSize();
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		for (FProperty* Property : GetProperties())
		{
			Property->DestroyValue_InContainer((uint8*)Dest + Index * Stride);
		}
	}
}

void UStruct::SerializeTaggedProperties(FArchive& Ar, uint8* Data, const UStruct* DefaultsStruct, const uint8* Defaults) const
{
	static const FString NoneTag(TEXT("None"));
	if (Ar.IsSaving())
	{
		for (FProperty* Property : GetProperties())
		{
			if (!Property->ShouldSerializeValue(Ar))
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				void* Value = Property->ContainerPtrToValuePtr<void>(Data, Index);
				const void* Default = Defaults && DefaultsStruct && DefaultsStruct->IsChildOf(Property->GetOwnerStruct()) ? Property->ContainerPtrToValuePtr<void>(Defaults, Index) : nullptr;
				if (Default && Property->Identical(Value, Default))
				{
					continue;
				}
				FString Name = Property->GetName();
				FString Type = Property->GetID().ToString();
				int32 ArrayIndex = Index;
				int32 Size = 0;
				Ar << Name << Type << ArrayIndex;
				const int64 SizePos = Ar.Tell();
				Ar << Size;
				const int64 Start = Ar.Tell();
				Property->SerializeItem(Ar, Value, Default);
				const int64 End = Ar.Tell();
				if (SizePos != INDEX_NONE && End != INDEX_NONE)
				{
					Size = (int32)(End - Start);
					Ar.Seek(SizePos);
					Ar << Size;
					Ar.Seek(End);
				}
			}
		}
		FString End = NoneTag;
		Ar << End;
		return;
	}
	if (!Ar.IsLoading())
	{
		return;
	}
	// Kept across tags, so their texts reuse one allocation.
	FString Name;
	FString Type;
	FString TypeText;
	while (!Ar.IsError())
	{
		Ar << Name;
		if (Ar.IsError() || Name == NoneTag)
		{
			break;
		}
		int32 ArrayIndex = 0;
		int32 Size = 0;
		Ar << Type << ArrayIndex << Size;
		if (Ar.IsError() || Size < 0)
		{
			Ar.SetError();
			break;
		}
		const int64 Start = Ar.Tell();
		// Only looked up: a tag naming no property of this build adds nothing to the name table.
		FProperty* Property = FindPropertyByName(FName(*Name, FNAME_Find));
		const bool bMatches = Property && Property->ShouldSerializeValue(Ar) && ArrayIndex >= 0 && ArrayIndex < Property->ArrayDim
			&& (Property->GetID().ToString(TypeText), TypeText == Type);
		if (bMatches)
		{
			Property->SerializeItem(Ar, Property->ContainerPtrToValuePtr<void>(Data, ArrayIndex), nullptr);
			if (Start != INDEX_NONE && Ar.Tell() != Start + Size)
			{
				// The stored value did not read back as the property's kind.
				Ar.SetError();
			}
		}
		else if (Start != INDEX_NONE)
		{
			Ar.Seek(Start + Size);
		}
		else
		{
			Ar.SetError();
		}
	}
}

void UStruct::SerializeBin(FArchive& Ar, void* Data) const
{
	for (FProperty* Property : GetProperties())
	{
		if (!Property->ShouldSerializeValue(Ar))
		{
			continue;
		}
		for (int32 Index = 0; Index < Property->ArrayDim && !Ar.IsError(); ++Index)
		{
			Property->SerializeItem(Ar, Property->ContainerPtrToValuePtr<void>(Data, Index), nullptr);
		}
	}
}

void UStruct::StaticLink()
{
	if (bLinked || bLinking)
	{
		return;
	}
	bLinking = true;
	if (SuperStruct)
	{
		SuperStruct->StaticLink();
	}
	CallLinkFunction();
	AllProperties.Empty();
	if (SuperStruct)
	{
		AllProperties.Append(SuperStruct->AllProperties);
	}
	AllProperties.Append(OwnProperties);
	LinkInternal();
	bLinking = false;
	bLinked = true;
	++GPropertyGeneration;
}

void UStruct::LinkInternal()
{
}
