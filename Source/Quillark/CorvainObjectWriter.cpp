#include "CorvainObjectWriter.h"

#include "Components/ActorComponent.h"
#include "CorvainBigEndian.h"
#include "CorvainSmallBytes.h"
#include "Engine/DataAsset.h"
#include "UObject/ArrayProperty.h"
#include "UObject/BoolProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/DefaultConstructedPropertyElement.h"
#include "UObject/MapProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/SetProperty.h"
#include "UObject/StructProperty.h"

#include <cstring>

namespace
{
	// The first class whose own properties an object of Class stores are those below it.
	const UClass* GetStoredPropertiesBase(const UClass* Class)
	{
		if (Class->IsChildOf(UActorComponent::StaticClass()))
		{
			return UActorComponent::StaticClass();
		}
		if (Class->IsChildOf(UPrimaryDataAsset::StaticClass()))
		{
			return UPrimaryDataAsset::StaticClass();
		}
		return UObject::StaticClass();
	}

	// Names met on this thread, keyed as the process-wide store keys them (by comparison index
	// and number), with the store's encoding (null: written as a string), which lives as long as
	// the process: a graph repeats a few names and a new archive writes them without a lock.
	struct FWrittenNameSlot
	{
		FName Name;
		const TArray<uint8>* Encoded = nullptr;
		bool bUsed = false;
	};

	FWrittenNameSlot& FindWrittenNameSlot(FName Name)
	{
		constexpr uint32 SlotCount = 256;
		static thread_local FWrittenNameSlot Slots[SlotCount];
		return Slots[(Name.GetComparisonIndex() * 31u + (uint32)Name.GetNumber()) % SlotCount];
	}

	// The path of a class an entry names, kept per thread for as long as the class and its outers
	// keep their names and places (a renamed or moved one is looked up again): a level change
	// writes dozens of entries of one class, and building the path each time cost more than
	// their values.
	struct FClassPathMemo
	{
		TArray<TPair<const UObject*, FName>, TInlineAllocator<4>> Chain;
		FString Path;

		bool Matches(const UObject* Object) const
		{
			for (const TPair<const UObject*, FName>& Link : Chain)
			{
				if (Object != Link.Key || Object->GetFName() != Link.Value)
				{
					return false;
				}
				Object = Object->GetOuter();
			}
			return Object == nullptr;
		}
	};

	const FString& GetClassPath(const UClass* Class)
	{
		constexpr int32 MemoCount = 16;
		static thread_local TArray<FClassPathMemo> Memos;
		static thread_local int32 NextReplaced = 0;
		for (const FClassPathMemo& Memo : Memos)
		{
			if (Memo.Matches(Class))
			{
				return Memo.Path;
			}
		}
		FClassPathMemo Made;
		for (const UObject* Object = Class; Object != nullptr; Object = Object->GetOuter())
		{
			Made.Chain.Add({Object, Object->GetFName()});
		}
		Made.Path = Class->GetPathName();
		if (Memos.Num() < MemoCount)
		{
			return Memos.Add_GetRef(MoveTemp(Made)).Path;
		}
		FClassPathMemo& Replaced = Memos[NextReplaced];
		NextReplaced = (NextReplaced + 1) % MemoCount;
		Replaced = MoveTemp(Made);
		return Replaced.Path;
	}

	bool IsBelowBase(const FProperty* Property, const UClass* Base)
	{
		const UStruct* Owner = Property->GetOwnerStruct();
		return !Owner || !Base->IsChildOf(Owner);
	}

	// The member's value in Defaults, when Defaults (a container of DefaultsStruct) has the member.
	const void* FindMemberDefault(const FProperty* Property, const UStruct* DefaultsStruct, const void* Defaults)
	{
		const UStruct* Owner = Property->GetOwnerStruct();
		return Defaults && Owner && DefaultsStruct->IsChildOf(Owner) ? Property->ContainerPtrToValuePtr<void>(const_cast<void*>(Defaults)) : nullptr;
	}
}

FCorvainObjectWriter::FCorvainObjectWriter(TArray<uint8>& InBytes, const FCorvainCustomSerializer& InCustomSerializer)
	: Bytes(InBytes)
	, CustomSerializer(InCustomSerializer)
	, StartOffset(InBytes.Num())
{
	SetIsSaving(true);
	SetIsPersistent(false);
}

FCorvainObjectWriter::~FCorvainObjectWriter() = default;

void FCorvainObjectWriter::WriteChangesOnly(const UObject* InRootDefaults)
{
	bChangesOnly = true;
	RootDefaults = InRootDefaults;
}

void FCorvainObjectWriter::GetStoredProperties(const UStruct* Struct, TArray<FProperty*>& OutProperties)
{
	OutProperties.Reset();
	const UClass* Class = Struct->IsA(UClass::StaticClass()) ? static_cast<const UClass*>(Struct) : nullptr;
	const UClass* Base = Class ? GetStoredPropertiesBase(Class) : nullptr;
	for (FProperty* Property : Struct->GetProperties())
	{
		if (!Property->HasAnyPropertyFlags(CPF_Transient) && (!Base || IsBelowBase(Property, Base)))
		{
			OutProperties.Add(Property);
		}
	}
}

void FCorvainObjectWriter::WriteGraph(UObject* Root)
{
	// Room at once for as much as the last graph of the root's class took on this thread: one
	// allocation instead of the array growing step by step through thousands of small appends.
	static thread_local TMap<const UClass*, int32> LastSizes;
	const UClass* RootClass = Root != nullptr ? Root->GetClass() : nullptr;
	if (const int32* LastSize = LastSizes.Find(RootClass))
	{
		Bytes.Reserve(Bytes.Num() + *LastSize);
	}
	const int32 CountOffset = Bytes.Num();
	Bytes.AddZeroed(4);
	GetTableIndex(Root);
	for (int32 Index = 0; Index < Table.Num() && !bUnpatchableReference; ++Index)
	{
		WritingIndex = Index;
		WriteEntry(Table[Index]);
	}
	if (bUnpatchableReference)
	{
		UE_LOG(LogSerialization, Error, TEXT("%s: a map refers to an object written after it, which cannot be read back; nothing written"),
			*GetNameSafe(Root));
		Bytes.SetNum(CountOffset);
		SetError();
		return;
	}
	WriteBigEndian32(Bytes.GetData() + CountOffset, (uint32)Table.Num());
	LastSizes.Add(RootClass, Bytes.Num() - CountOffset);
}

void FCorvainObjectWriter::WriteEntry(UObject* Object)
{
	uint32 Kind = !Object ? 0 : Object->IsA(UClass::StaticClass()) ? 1 : 2;
	SerializeIntPacked(Kind);
	if (Kind == 0)
	{
		return;
	}
	if (Kind == 1)
	{
		FString Path = Object->GetPathName();
		*this << Path;
	}
	else
	{
		*this << const_cast<FString&>(GetClassPath(Object->GetClass()));
	}
	if (Kind == 2 && !(CustomSerializer && CustomSerializer(*this, Object, Object->GetClass())))
	{
		WriteProperties(Object);
	}
}

void FCorvainObjectWriter::WriteProperties(UObject* Object)
{
	if (!bChangesOnly)
	{
		WriteMembers(Object->GetClass(), Object);
		return;
	}
	// The root reads into the object its reader made; every other object the reader makes of
	// its class, so it starts as that class's default.
	const UObject* Defaults = Object == Table[0] && RootDefaults ? RootDefaults : Object->GetClass()->GetDefaultObject();
	WriteChangedMembers(Object->GetClass(), Object, Defaults ? Defaults->GetClass() : nullptr, Defaults);
}

void FCorvainObjectWriter::WriteMembers(const UStruct* Struct, void* Container)
{
	const FCorvainStoredPropertyCache::FEntry& Stored = StoredProperties.Get(Struct);
	WritePackedCount(Stored.Properties.Num());
	for (int32 Index = 0; Index < Stored.Properties.Num(); ++Index)
	{
		WriteMember(Stored, Index, Container, nullptr);
	}
}

void FCorvainObjectWriter::WriteChangedMembers(const UStruct* Struct, void* Container, const UStruct* DefaultsStruct, const void* Defaults)
{
	const FCorvainStoredPropertyCache::FEntry& Stored = StoredProperties.Get(Struct);
	// Defaults of the very type hold every member where the value has it.
	const bool bSameType = Defaults != nullptr && DefaultsStruct == Struct;
	// The count goes first, so which members differ is known before any is written.
	TArray<TPair<int32, const void*>, TInlineAllocator<256>> Changed;
	const auto AddIfChanged = [&](int32 Index)
	{
		const FProperty* Property = Stored.Properties[Index];
		const void* Default = bSameType ? Property->ContainerPtrToValuePtr<void>(Defaults) : FindMemberDefault(Property, DefaultsStruct, Defaults);
		if (!Default || !FCorvainValueComparison::Identical(Stored.Comparisons[Index], Property->ContainerPtrToValuePtr<void>(Container), Default))
		{
			Changed.Add({Index, Default});
		}
	};
	if (bSameType)
	{
		for (const FCorvainStoredPropertyCache::FEntry::FComparisonRun& Run : Stored.ComparisonRuns)
		{
			if (!FCorvainValueComparison::Identical(Run.Steps, Container, Defaults))
			{
				for (int32 Index = Run.First; Index < Run.End; ++Index)
				{
					AddIfChanged(Index);
				}
			}
		}
	}
	else
	{
		for (int32 Index = 0; Index < Stored.Properties.Num(); ++Index)
		{
			AddIfChanged(Index);
		}
	}
	WritePackedCount(Changed.Num());
	for (const TPair<int32, const void*>& Member : Changed)
	{
		WriteMember(Stored, Member.Key, Container, Member.Value);
	}
}

void FCorvainObjectWriter::WriteMember(const FCorvainStoredPropertyCache::FEntry& Stored, int32 Index, void* Container, const void* Default)
{
	using EValueKind = FCorvainStoredPropertyCache::EValueKind;
	const FProperty* Property = Stored.Properties[Index];
	const TArray<uint8>& Encoded = Stored.EncodedNames[Index];
	const EValueKind Kind = Stored.Kinds[Index];
	void* Value = Property->ContainerPtrToValuePtr<void>(Container);
	// Most members are a number under a plain name: both go in with one append.
	if (Kind == EValueKind::Raw && Encoded.Num() > 0 && !IsByteSwapping())
	{
		const int32 Size = Property->ElementSize * Property->ArrayDim;
		if (uint8* Out = AddBytes(Encoded.Num() + Size))
		{
			std::memcpy(Out, Encoded.GetData(), (size_t)Encoded.Num());
			CopyValueBytes(Out + Encoded.Num(), (const uint8*)Value, Size);
		}
		return;
	}
	if (Encoded.Num() > 0)
	{
		Serialize(const_cast<uint8*>(Encoded.GetData()), Encoded.Num());
	}
	else
	{
		*this << const_cast<FString&>(Stored.Names[Index]);
	}
	WriteValue(Property, Value, Kind, Default);
}

const void* FCorvainObjectWriter::GetElementDefault(const FProperty* Inner)
{
	if (!bChangesOnly || StoredProperties.GetValueKind(Inner) != FCorvainStoredPropertyCache::EValueKind::Struct)
	{
		return nullptr;
	}
	// The reader makes each element as its type makes a new value, then reads into it.
	TUniquePtr<FDefaultConstructedPropertyElement>& Element = ElementDefaults.FindOrAdd(Inner);
	if (!Element)
	{
		Element = MakeUnique<FDefaultConstructedPropertyElement>(Inner);
	}
	return Element->GetObjAddress();
}

void FCorvainObjectWriter::WriteValue(const FProperty* Property, void* Value, const void* Default)
{
	WriteValue(Property, Value, StoredProperties.GetValueKind(Property), Default);
}

void FCorvainObjectWriter::WriteValue(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind, const void* Default)
{
	using EValueKind = FCorvainStoredPropertyCache::EValueKind;
	for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
	{
		void* ElementValue = (uint8*)Value + Element * Property->ElementSize;
		if ((Kind == EValueKind::Raw || Kind == EValueKind::Bool) && WriteScalar(Property, ElementValue, Kind))
		{
			continue;
		}
		switch (Kind)
		{
		case EValueKind::Class:
		{
			UObject* ClassObject = static_cast<const FClassProperty*>(Property)->GetObjectPropertyValue(ElementValue);
			FString Path = ClassObject ? ClassObject->GetPathName() : FString();
			*this << Path;
			break;
		}
		case EValueKind::Object:
		{
			UObject* Object = static_cast<const FObjectProperty*>(Property)->GetObjectPropertyValue(ElementValue);
			*this << Object;
			break;
		}
		case EValueKind::Array:
		{
			const FArrayProperty* ArrayProperty = static_cast<const FArrayProperty*>(Property);
			const int32 Num = ArrayProperty->Ops->Num(ElementValue);
			WritePackedCount(Num);
			uint8* Data = (uint8*)ArrayProperty->Ops->GetData(ElementValue);
			const void* ElementDefault = Num > 0 ? GetElementDefault(ArrayProperty->Inner) : nullptr;
			for (int32 Index = 0; Index < Num; ++Index)
			{
				WriteValue(ArrayProperty->Inner, Data + Index * ArrayProperty->Inner->ElementSize, ElementDefault);
			}
			break;
		}
		case EValueKind::Set:
		{
			const FSetProperty* SetProperty = static_cast<const FSetProperty*>(Property);
			const int32 Num = SetProperty->Ops->Num(ElementValue);
			WritePackedCount(Num);
			const void* ElementDefault = Num > 0 ? GetElementDefault(SetProperty->ElementProp) : nullptr;
			for (int32 Index = 0; Index < Num; ++Index)
			{
				WriteValue(SetProperty->ElementProp, const_cast<void*>(SetProperty->Ops->GetElement(ElementValue, Index)), ElementDefault);
			}
			break;
		}
		case EValueKind::Map:
		{
			const FMapProperty* MapProperty = static_cast<const FMapProperty*>(Property);
			const int32 Num = MapProperty->Ops->Num(ElementValue);
			WritePackedCount(Num);
			// The reader patches a reference to a later entry through its path, which cannot
			// lead into a map: inside one, every reference must be to an entry written already.
			++MapDepth;
			const void* KeyDefault = Num > 0 ? GetElementDefault(MapProperty->KeyProp) : nullptr;
			const void* ValueDefault = Num > 0 ? GetElementDefault(MapProperty->ValueProp) : nullptr;
			for (int32 Index = 0; Index < Num; ++Index)
			{
				void* Key = nullptr;
				void* PairValue = nullptr;
				MapProperty->Ops->GetPair(ElementValue, Index, &Key, &PairValue);
				WriteValue(MapProperty->KeyProp, Key, KeyDefault);
				WriteValue(MapProperty->ValueProp, PairValue, ValueDefault);
			}
			--MapDepth;
			break;
		}
		case EValueKind::Struct:
			WriteStruct(static_cast<const FStructProperty*>(Property)->Struct, ElementValue, Default ? (const uint8*)Default + Element * Property->ElementSize : nullptr);
			break;
		// Weak references are written by the property itself, like every plain value.
		case EValueKind::WeakObject:
		case EValueKind::Raw:
		case EValueKind::Bool:
		case EValueKind::Plain:
			Property->SerializeItem(*this, ElementValue);
			break;
		}
	}
}

void FCorvainObjectWriter::WriteStruct(UScriptStruct* Struct, void* Value, const void* Default)
{
	if (CustomSerializer && CustomSerializer(*this, Value, Struct))
	{
		return;
	}
	if (Default)
	{
		WriteChangedMembers(Struct, Value, Struct, Default);
		return;
	}
	WriteMembers(Struct, Value);
}

bool FCorvainObjectWriter::WriteScalar(const FProperty* Property, const void* Value, FCorvainStoredPropertyCache::EValueKind Kind)
{
	if (IsByteSwapping())
	{
		return false;
	}
	if (Kind == FCorvainStoredPropertyCache::EValueKind::Bool)
	{
		if (uint8* Out = AddBytes(1))
		{
			*Out = static_cast<const FBoolProperty*>(Property)->GetPropertyValue(Value) ? 1 : 0;
		}
		return true;
	}
	if (uint8* Out = AddBytes(Property->ElementSize))
	{
		CopyValueBytes(Out, (const uint8*)Value, Property->ElementSize);
	}
	return true;
}


void FCorvainObjectWriter::WritePackedCount(int32 Count)
{
	uint32 Packed = (uint32)Count;
	SerializeIntPacked(Packed);
}

int32 FCorvainObjectWriter::GetTableIndex(UObject* Object)
{
	if (!IsValid(Object))
	{
		Object = nullptr;
	}
	if (const int32* Found = TableIndices.Find(Object))
	{
		return *Found;
	}
	const int32 Index = Table.Add(Object);
	TableIndices.Add(Object, Index);
	return Index;
}

void FCorvainObjectWriter::Serialize(void* Data, int64 Num)
{
	if (Num <= 0)
	{
		return;
	}
	uint8* Out = AddBytes(Num);
	if (Out == nullptr)
	{
		return;
	}
	CopyValueBytes(Out, (const uint8*)Data, (int32)Num);
}

void FCorvainObjectWriter::FailTooLarge()
{
	UE_LOG(LogSerialization, Fatal, TEXT("FMemoryWriter does not support data larger than 2GB. Archive name: %s."), TEXT("FCorvainObjectWriter"));
	SetError();
}

FArchive& FCorvainObjectWriter::operator<<(FName& Value)
{
	FWrittenNameSlot& Slot = FindWrittenNameSlot(Value);
	if (!Slot.bUsed || Slot.Name.GetComparisonIndex() != Value.GetComparisonIndex() || Slot.Name.GetNumber() != Value.GetNumber())
	{
		Slot.Name = Value;
		Slot.Encoded = FCorvainStoredPropertyCache::FindEncodedName(Value);
		Slot.bUsed = true;
	}
	if (const TArray<uint8>* Encoded = Slot.Encoded)
	{
		Serialize(const_cast<uint8*>(Encoded->GetData()), Encoded->Num());
		return *this;
	}
	Value.ToString(NameText);
	return *this << NameText;
}

FArchive& FCorvainObjectWriter::operator<<(UObject*& Value)
{
	const int32 TableIndex = GetTableIndex(Value);
	if (MapDepth > 0 && TableIndex > WritingIndex)
	{
		bUnpatchableReference = true;
	}
	uint32 Index = (uint32)TableIndex;
	SerializeIntPacked(Index);
	return *this;
}
