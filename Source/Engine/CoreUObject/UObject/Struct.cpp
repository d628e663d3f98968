#include "UObject/Struct.h"

#include "Serialization/Archive.h"
#include "UObject/Property.h"
#include "Private/ReflectionRegistry.h"

#include <cstring>
#include <mutex>

namespace
{
	// Counts the changes to any struct's properties: a struct property holds references when its
	// struct's properties do, so one struct gaining a property can change another's list.
	std::atomic<uint32> GPropertyGeneration = 1;

	// The name of the tag that ends a struct's tags.
	const FString& EndOfTags()
	{
		static const FString NoneTag(TEXT("None"));
		return NoneTag;
	}

	// FString's equality (ignoring case), with the exact spelling tried first.
	bool SameTagText(const FString& Expected, const FString& Text)
	{
		return Expected.Len() == Text.Len() && (Expected.ToView() == Text.ToView() || Expected == Text);
	}
}

UStruct::UStruct(EInternalConstruct)
	: UField(InternalConstruct)
{
	BuildInheritanceChain();
}

UStruct::~UStruct()
{
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

void UStruct::SetSuperStruct(UStruct* NewSuper)
{
	SuperStruct = NewSuper;
	BuildInheritanceChain();
}

bool UStruct::IsInheritanceChainOf(const UStruct* Super) const
{
	const int32 SuperCount = Super != nullptr ? Super->InheritanceChain.Num() : 0;
	if (InheritanceChain.Num() != SuperCount + 1 || InheritanceChain.Last() != this)
	{
		return false;
	}
	for (int32 Index = 0; Index < SuperCount; ++Index)
	{
		if (InheritanceChain[Index] != Super->InheritanceChain[Index])
		{
			return false;
		}
	}
	return true;
}

void UStruct::BuildInheritanceChain()
{
	InheritanceChain.Reset();
	if (SuperStruct != nullptr)
	{
		InheritanceChain.Append(SuperStruct->InheritanceChain);
	}
	InheritanceChain.Add(this);
	InheritanceDepth = InheritanceChain.Num() - 1;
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

void UStruct::LinkBeforeQuery() const
{
	UE::CoreUObject::Private::EnsureLinked();
	if (!IsLinked())
	{
		const_cast<UStruct*>(this)->StaticLink();
	}
}

const TArray<FProperty*>& UStruct::GetOwnProperties() const
{
	LinkBeforeQuery();
	return OwnProperties;
}

const TArray<FProperty*>& UStruct::GetProperties() const
{
	LinkBeforeQuery();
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
	GetProperties();
	FProperty* const* Found = PropertiesByName.Find(InName);
	return Found != nullptr ? *Found : nullptr;
}

void UStruct::AddCppProperty(FProperty* Property)
{
	++GPropertyGeneration;
	OwnProperties.Add(Property);
	if (IsLinked())
	{
		AllProperties.Add(Property);
		if (!PropertiesByName.Contains(Property->GetFName()))
		{
			PropertiesByName.Add(Property->GetFName(), Property);
		}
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
	const FString& NoneTag = EndOfTags();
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
				if (Ar.IsObjectReferenceCollector())
				{
					// Only the objects the value names count; its tag would be dropped.
					Property->SerializeItem(Ar, Value, Default);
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
		if (!Ar.IsObjectReferenceCollector())
		{
			FString End = NoneTag;
			Ar << End;
		}
		return;
	}
	if (Ar.IsLoading())
	{
		LoadTaggedProperties(Ar, Data);
	}
}

void UStruct::LoadTaggedProperties(FArchive& Ar, uint8* Data) const
{
	const FString& NoneTag = EndOfTags();
	// Kept across tags, so their texts reuse one allocation.
	FString Name;
	FString Type;
	const TArray<FProperty*>& Properties = GetProperties();
	if (TagTextsGeneration != GPropertyGeneration)
	{
		BuildTagTexts();
	}
	int32 NextIndex = 0;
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
		// Compared as text: a tag naming no property of this build adds nothing to the name table.
		const int32 Found = FindTaggedProperty(Name, NextIndex);
		FProperty* Property = Found == INDEX_NONE ? nullptr : Properties[Found];
		const bool bMatches = Property && Property->ShouldSerializeValue(Ar) && ArrayIndex >= 0 && ArrayIndex < Property->ArrayDim
			&& SameTagText(TagTypes[Found], Type);
		if (Found != INDEX_NONE)
		{
			NextIndex = Found + 1;
		}
		// A 32-bit integer saved before its property was widened to 64 bits loads widened.
		const bool bWidened = !bMatches && Property && Property->ShouldSerializeValue(Ar) && ArrayIndex >= 0 && ArrayIndex < Property->ArrayDim && Size == 4
			&& SameTagText(TEXT("IntProperty"), Type) && SameTagText(TagTypes[Found], TEXT("Int64Property"));
		if (bMatches)
		{
			Property->SerializeItem(Ar, Property->ContainerPtrToValuePtr<void>(Data, ArrayIndex), nullptr);
			if (Start != INDEX_NONE && Ar.Tell() != Start + Size)
			{
				// The stored value did not read back as the property's kind.
				Ar.SetError();
			}
		}
		else if (bWidened)
		{
			int32 Narrow = 0;
			Ar << Narrow;
			*static_cast<int64*>(Property->ContainerPtrToValuePtr<void>(Data, ArrayIndex)) = Narrow;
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

void UStruct::BuildTagTexts() const
{
	const TArray<FProperty*>& Properties = GetProperties();
	TagNames.Reset();
	TagTypes.Reset();
	TagFirstOfName.Reset();
	for (int32 Index = 0; Index < Properties.Num(); ++Index)
	{
		TagNames.Add(Properties[Index]->GetName());
		TagTypes.Add(Properties[Index]->GetID().ToString());
		int32 First = 0;
		while (!(Properties[First]->GetFName() == Properties[Index]->GetFName()))
		{
			++First;
		}
		TagFirstOfName.Add(First);
	}
	TagTextsGeneration = GPropertyGeneration;
}

int32 UStruct::FindTaggedProperty(const FString& TagName, int32 StartIndex) const
{
	const int32 Count = TagNames.Num();
	for (int32 Step = 0; Step < Count; ++Step)
	{
		const int32 Index = (StartIndex + Step) % Count;
		// Equal ignoring case, as names compare; a name's text reads back as that name. The
		// exact compare first: a tag nearly always has the property's own spelling.
		if (SameTagText(TagNames[Index], TagName))
		{
			return TagFirstOfName[Index];
		}
	}
	return INDEX_NONE;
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

void UStruct::LinkHierarchy()
{
	if (bHierarchyLinked)
	{
		return;
	}
	bHierarchyLinked = true;
	if (SuperStruct)
	{
		SuperStruct->LinkHierarchy();
	}
	// The super's chain is final once it is linked; a chain that already matches it is left
	// alone, as other threads may be reading it.
	if (!IsInheritanceChainOf(SuperStruct))
	{
		BuildInheritanceChain();
	}
	LinkHierarchyInternal();
}

void UStruct::StaticLink()
{
	if (IsLinked())
	{
		return;
	}
	// Held across the supers' links and the builders' registrations of the types they name; a
	// second thread asking for the same struct waits here and then finds it linked.
	std::lock_guard<std::recursive_mutex> Lock(UE::CoreUObject::Private::GetLinkMutex());
	if (IsLinked() || bLinking)
	{
		return;
	}
	bLinking = true;
	LinkHierarchy();
	if (SuperStruct)
	{
		SuperStruct->StaticLink();
	}
	CallLinkFunction();
	// Both lists are sized once for the super's and the own properties, not grown as they come.
	AllProperties.Empty((SuperStruct ? SuperStruct->AllProperties.Num() : 0) + OwnProperties.Num());
	if (SuperStruct)
	{
		AllProperties.Append(SuperStruct->AllProperties);
	}
	AllProperties.Append(OwnProperties);
	// The super's map already holds the first of each name among its properties, in their
	// order: only the own properties are looked up.
	if (SuperStruct)
	{
		PropertiesByName = SuperStruct->PropertiesByName;
		PropertiesByName.Reserve(PropertiesByName.Num() + OwnProperties.Num());
	}
	else
	{
		PropertiesByName.Empty(OwnProperties.Num());
	}
	for (FProperty* Property : OwnProperties)
	{
		if (PropertiesByName.Find(Property->GetFName()) == nullptr)
		{
			PropertiesByName.Add(Property->GetFName(), Property);
		}
	}
	LinkInternal();
	bLinking = false;
	++GPropertyGeneration;
	bLinked.store(true, std::memory_order_release);
}

void UStruct::LinkInternal()
{
}
