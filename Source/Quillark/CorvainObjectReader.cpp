#include "CorvainObjectReader.h"

#include "CorvainObjectWriter.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ArrayProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/InterfaceProperty.h"
#include "UObject/MapProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/Package.h"
#include "UObject/SetProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/WeakObjectProperty.h"

#include <cstring>

namespace
{
	// Nested structs and containers in real data stay far below this; deeper input is corrupt.
	constexpr int32 MaxValueDepth = 64;

	void* AlignUp(void* Ptr, int32 Alignment)
	{
		const UPTRINT Mask = (UPTRINT)FMath::Max(Alignment, 1) - 1;
		return (void*)(((UPTRINT)Ptr + Mask) & ~Mask);
	}

	const FProperty* FindStoredProperty(const UStruct* Struct, const FString& Name)
	{
		const FName PropertyName(*Name, FNAME_Find);
		if (PropertyName.IsNone())
		{
			return nullptr;
		}
		TArray<FProperty*> Stored;
		FCorvainObjectWriter::GetStoredProperties(Struct, Stored);
		for (const FProperty* Property : Stored)
		{
			if (Property->GetFName() == PropertyName)
			{
				return Property;
			}
		}
		return nullptr;
	}

	// Object references stored by table index: plain and weak object properties.
	const FObjectPropertyBase* AsTableReference(const FProperty* Property)
	{
		if (const FObjectProperty* ObjectProperty = ExactCastField<FObjectProperty>(Property))
		{
			return ObjectProperty;
		}
		return ExactCastField<FWeakObjectProperty>(Property);
	}

	bool FitsProperty(const FObjectPropertyBase* Property, const UObject* Object)
	{
		return !Object || !Property->PropertyClass || Object->IsA(Property->PropertyClass);
	}

	// Rehashes a set whose element was patched in place.
	void RebuildSet(const FSetProperty* SetProperty, void* SetValue)
	{
		const FScriptSetOps* Ops = SetProperty->Ops;
		TArray<uint8> Storage;
		Storage.SetNumZeroed(Ops->Size + Ops->Alignment);
		void* Copy = AlignUp(Storage.GetData(), Ops->Alignment);
		Ops->Construct(Copy);
		Ops->Copy(Copy, SetValue);
		Ops->Empty(SetValue);
		struct FContext
		{
			const FScriptSetOps* Ops;
			void* Target;
		} Context{Ops, SetValue};
		Ops->ForEach(Copy, &Context, [](void* InContext, const void* Element) {
			FContext* C = static_cast<FContext*>(InContext);
			C->Ops->Add(C->Target, Element);
		});
		Ops->Destruct(Copy);
	}

	// A default-constructed value of Property, destroyed with the scope.
	class FScopedValue
	{
	public:
		explicit FScopedValue(const FProperty* InProperty)
			: Property(InProperty)
		{
			Storage.SetNumZeroed(Property->GetSize() + Property->GetMinAlignment());
			Value = AlignUp(Storage.GetData(), Property->GetMinAlignment());
			Property->InitializeValue(Value);
		}
		~FScopedValue() { Property->DestroyValue(Value); }
		FScopedValue(const FScopedValue&) = delete;
		FScopedValue& operator=(const FScopedValue&) = delete;
		void* Get() const { return Value; }

	private:
		const FProperty* Property;
		TArray<uint8> Storage;
		void* Value = nullptr;
	};
}

FCorvainObjectReader::FCorvainObjectReader(TArrayView<const uint8> InBytes, const FCorvainCustomSerializer& InCustomSerializer)
	: Bytes(InBytes)
	, CustomSerializer(InCustomSerializer)
{
	SetIsLoading(true);
	SetIsPersistent(false);
}

bool FCorvainObjectReader::ReadGraph(UObject* Root)
{
	if (Bytes.Num() < 4)
	{
		return false;
	}
	const uint32 Count = ((uint32)Bytes[0] << 24) | ((uint32)Bytes[1] << 16) | ((uint32)Bytes[2] << 8) | (uint32)Bytes[3];
	Offset = 4;
	if (Count == 0)
	{
		return true;
	}
	// Every entry takes at least its kind byte.
	if (Count > (uint32)(Bytes.Num() - 4))
	{
		return false;
	}
	for (int32 Index = 0; Index < (int32)Count; ++Index)
	{
		if (!ReadEntry(Index, Root) || IsError())
		{
			return false;
		}
	}
	return ResolvePendingReferences();
}

bool FCorvainObjectReader::ReadEntry(int32 EntryIndex, UObject* Root)
{
	Table.Add(nullptr);
	uint32 Kind = 0;
	SerializeIntPacked(Kind);
	// An entry kind the writer never produces means the bytes are damaged: the whole read fails
	// rather than going on with an empty slot and handing back a partly filled graph as success.
	if (IsError() || Kind > 2)
	{
		return false;
	}
	if (Kind == 0)
	{
		return true;
	}
	FString Path;
	*this << Path;
	if (IsError())
	{
		return false;
	}
	if (Kind == 1)
	{
		Table[EntryIndex] = StaticLoadClass(UObject::StaticClass(), Root, *Path);
		return Table[EntryIndex] != nullptr;
	}
	UObject* Object = Root;
	if (EntryIndex > 0 || !Root)
	{
		UClass* Class = LoadInstanceClass(Path, Root);
		if (!Class || (EntryIndex > 0 && !IsReferencedClass(Class)))
		{
			return false;
		}
		Object = NewObject<UObject>(Root, Class);
	}
	Table[EntryIndex] = Object;
	AddReferencedClasses(Object->GetClass());
	ReadingIndex = EntryIndex;
	if (CustomSerializer && CustomSerializer(*this, Object, Object->GetClass()))
	{
		return !IsError();
	}
	return ReadProperties(Object);
}

UClass* FCorvainObjectReader::LoadInstanceClass(const FString& Path, UObject* Root) const
{
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	UClass* Class = StaticLoadClass(UObject::StaticClass(), Root, *Path);
	if (!Class || Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Interface | CLASS_Deprecated | CLASS_NewerVersionExists))
	{
		return nullptr;
	}
	// Only plain objects: reflection types, packages and world objects are never made from data.
	const UClass* Refused[] = {UField::StaticClass(), UPackage::StaticClass(), AActor::StaticClass(), UWorld::StaticClass(), ULevel::StaticClass()};
	for (const UClass* Base : Refused)
	{
		if (Class->IsChildOf(Base))
		{
			return nullptr;
		}
	}
	return Class;
}

bool FCorvainObjectReader::IsReferencedClass(const UClass* Class) const
{
	for (const UClass* Base : ReferencedClasses)
	{
		if (Base->HasAnyClassFlags(CLASS_Interface) ? Class->ImplementsInterface(Base) : Class->IsChildOf(Base))
		{
			return true;
		}
	}
	return false;
}

void FCorvainObjectReader::AddReferencedClasses(const UStruct* Struct)
{
	if (ScannedTypes.Contains(Struct))
	{
		return;
	}
	ScannedTypes.Add(Struct);
	TArray<FProperty*> Stored;
	FCorvainObjectWriter::GetStoredProperties(Struct, Stored);
	for (const FProperty* Property : Stored)
	{
		AddReferencedClasses(Property);
	}
}

void FCorvainObjectReader::AddReferencedClasses(const FProperty* Property)
{
	if (const FObjectPropertyBase* ObjectProperty = AsTableReference(Property))
	{
		if (ObjectProperty->PropertyClass)
		{
			ReferencedClasses.AddUnique(ObjectProperty->PropertyClass);
		}
	}
	else if (const FInterfaceProperty* InterfaceProperty = ExactCastField<FInterfaceProperty>(Property))
	{
		if (InterfaceProperty->InterfaceClass)
		{
			ReferencedClasses.AddUnique(InterfaceProperty->InterfaceClass);
		}
	}
	else if (const FArrayProperty* ArrayProperty = ExactCastField<FArrayProperty>(Property))
	{
		AddReferencedClasses(ArrayProperty->Inner);
	}
	else if (const FSetProperty* SetProperty = ExactCastField<FSetProperty>(Property))
	{
		AddReferencedClasses(SetProperty->ElementProp);
	}
	else if (const FMapProperty* MapProperty = ExactCastField<FMapProperty>(Property))
	{
		AddReferencedClasses(MapProperty->KeyProp);
		AddReferencedClasses(MapProperty->ValueProp);
	}
	else if (const FStructProperty* StructProperty = ExactCastField<FStructProperty>(Property))
	{
		AddReferencedClasses(StructProperty->Struct);
	}
}

bool FCorvainObjectReader::ReadProperties(UObject* Object)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	const FString ObjectName = Object->GetName();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FString Name;
		*this << Name;
		const FProperty* Property = IsError() ? nullptr : FindStoredProperty(Object->GetClass(), Name);
		if (!Property || !ReadValue(Property, Property->ContainerPtrToValuePtr<void>(Object), ObjectName + TEXT(".") + Name))
		{
			return false;
		}
	}
	return true;
}

bool FCorvainObjectReader::ReadValue(const FProperty* Property, void* Value, const FString& Path)
{
	if (++Depth > MaxValueDepth)
	{
		--Depth;
		return false;
	}
	bool bRead = true;
	for (int32 Element = 0; bRead && Element < Property->ArrayDim; ++Element)
	{
		bRead = ReadElement(Property, (uint8*)Value + Element * Property->ElementSize, Path);
	}
	--Depth;
	return bRead && !IsError();
}

bool FCorvainObjectReader::ReadElement(const FProperty* Property, void* Value, const FString& Path)
{
	if (const FClassProperty* ClassProperty = ExactCastField<FClassProperty>(Property))
	{
		FString ClassPath;
		*this << ClassPath;
		UClass* Class = ClassPath.IsEmpty() || IsError() ? nullptr : StaticLoadClass(UObject::StaticClass(), Table.Num() ? Table[0] : nullptr, *ClassPath);
		// A class that is missing or not of the expected kind leaves the value as it was.
		if (Class && (!ClassProperty->MetaClass || Class->IsChildOf(ClassProperty->MetaClass)))
		{
			ClassProperty->SetObjectPropertyValue(Value, Class);
		}
		return true;
	}
	if (const FObjectPropertyBase* ObjectProperty = AsTableReference(Property))
	{
		return ReadObjectReference(ObjectProperty, Value, Path);
	}
	if (const FArrayProperty* ArrayProperty = ExactCastField<FArrayProperty>(Property))
	{
		return ReadArray(ArrayProperty, Value, Path);
	}
	if (const FSetProperty* SetProperty = ExactCastField<FSetProperty>(Property))
	{
		return ReadSet(SetProperty, Value, Path);
	}
	if (const FMapProperty* MapProperty = ExactCastField<FMapProperty>(Property))
	{
		return ReadMap(MapProperty, Value, Path);
	}
	if (const FStructProperty* StructProperty = ExactCastField<FStructProperty>(Property))
	{
		return ReadStruct(StructProperty->Struct, Value, Path);
	}
	Property->SerializeItem(*this, Value);
	return true;
}

bool FCorvainObjectReader::ReadObjectReference(const FObjectPropertyBase* Property, void* Value, const FString& Path)
{
	uint32 Index = 0;
	SerializeIntPacked(Index);
	if (IsError())
	{
		return false;
	}
	if (Index < (uint32)Table.Num())
	{
		if (!FitsProperty(Property, Table[Index]))
		{
			return false;
		}
		Property->SetObjectPropertyValue(Value, Table[Index]);
		return true;
	}
	Property->SetObjectPropertyValue(Value, nullptr);
	PendingReferences.Add({(int32)FMath::Min<uint32>(Index, MAX_int32), ReadingIndex, Path});
	return true;
}

bool FCorvainObjectReader::ReadArray(const FArrayProperty* Property, void* Value, const FString& Path)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	Property->Ops->Empty(Value, 0);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Grown one element at a time, so memory follows what the input really holds.
		Property->Ops->AddDefaulted(Value, 1);
		uint8* Element = (uint8*)Property->Ops->GetData(Value) + Index * Property->Inner->ElementSize;
		if (!ReadValue(Property->Inner, Element, FString::Printf(TEXT("%s[%d]"), *Path, Index)))
		{
			return false;
		}
	}
	return true;
}

bool FCorvainObjectReader::ReadSet(const FSetProperty* Property, void* Value, const FString& Path)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FScopedValue Element(Property->ElementProp);
		if (!ReadValue(Property->ElementProp, Element.Get(), FString::Printf(TEXT("%s[%d]"), *Path, Index)))
		{
			return false;
		}
		Property->Ops->Add(Value, Element.Get());
	}
	return true;
}

bool FCorvainObjectReader::ReadMap(const FMapProperty* Property, void* Value, const FString& Path)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FScopedValue Key(Property->KeyProp);
		FScopedValue PairValue(Property->ValueProp);
		if (!ReadValue(Property->KeyProp, Key.Get(), FString::Printf(TEXT("%s[Key@%d]"), *Path, Index))
			|| !ReadValue(Property->ValueProp, PairValue.Get(), FString::Printf(TEXT("%s[Value@%d]"), *Path, Index)))
		{
			return false;
		}
		Property->ValueProp->CopyCompleteValue(Property->Ops->FindOrAdd(Value, Key.Get()), PairValue.Get());
	}
	return true;
}

bool FCorvainObjectReader::ReadStruct(UScriptStruct* Struct, void* Value, const FString& Path)
{
	if (CustomSerializer && CustomSerializer(*this, Value, Struct))
	{
		return !IsError();
	}
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FString Name;
		*this << Name;
		// Values carry no length, so an unknown member cannot be skipped: the read fails.
		const FProperty* Member = IsError() ? nullptr : FindStoredProperty(Struct, Name);
		if (!Member || !ReadValue(Member, Member->ContainerPtrToValuePtr<void>(Value), Path + TEXT(".") + Name))
		{
			return false;
		}
	}
	return true;
}

bool FCorvainObjectReader::ReadCount(int32& OutCount)
{
	uint32 Count = 0;
	SerializeIntPacked(Count);
	// Each element, member or pair takes at least one byte of what is left.
	if (IsError() || (int64)Count > Bytes.Num() - Offset)
	{
		SetError();
		return false;
	}
	OutCount = (int32)Count;
	return true;
}

bool FCorvainObjectReader::ResolvePendingReferences()
{
	for (const FPendingReference& Reference : PendingReferences)
	{
		FReferenceSlot Slot;
		if (!Table.IsValidIndex(Reference.TableIndex) || !FindSlot(Reference, Slot))
		{
			return false;
		}
		UObject* Object = Table[Reference.TableIndex];
		if (!FitsProperty(Slot.Property, Object))
		{
			return false;
		}
		Slot.Property->SetObjectPropertyValue(Slot.Address, Object);
		if (Slot.OwningSet)
		{
			RebuildSet(Slot.OwningSet, Slot.OwningSetValue);
		}
	}
	return true;
}

bool FCorvainObjectReader::FindSlot(const FPendingReference& Reference, FReferenceSlot& OutSlot) const
{
	UObject* Owner = Table.IsValidIndex(Reference.OwnerIndex) ? Table[Reference.OwnerIndex] : nullptr;
	const int32 FirstDot = Reference.Path.Find(TEXT("."), ESearchCase::CaseSensitive);
	if (!Owner || FirstDot == INDEX_NONE)
	{
		return false;
	}
	const FString& Path = Reference.Path;
	const UStruct* Struct = Owner->GetClass();
	const FProperty* Property = nullptr;
	void* Address = Owner;
	int32 Pos = FirstDot;
	while (Pos < Path.Len())
	{
		if (Path[Pos] == TEXT('.'))
		{
			int32 End = Pos + 1;
			while (End < Path.Len() && Path[End] != TEXT('.') && Path[End] != TEXT('['))
			{
				++End;
			}
			const FStructProperty* StructProperty = Property ? ExactCastField<FStructProperty>(Property) : nullptr;
			const UStruct* Container = Property ? (StructProperty ? StructProperty->Struct : nullptr) : Struct;
			Property = Container ? FindStoredProperty(Container, Path.Mid(Pos + 1, End - Pos - 1)) : nullptr;
			if (!Property)
			{
				return false;
			}
			Address = Property->ContainerPtrToValuePtr<void>(Address);
			Pos = End;
			continue;
		}
		const int32 Close = Path.Find(TEXT("]"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Pos);
		if (Path[Pos] != TEXT('[') || Close == INDEX_NONE || !Property)
		{
			return false;
		}
		const FString IndexText = Path.Mid(Pos + 1, Close - Pos - 1);
		if (IndexText.IsEmpty() || !IndexText.IsNumeric())
		{
			// Map keys and values cannot be patched.
			return false;
		}
		const int32 ElementIndex = FCString::Atoi(*IndexText);
		if (const FArrayProperty* ArrayProperty = ExactCastField<FArrayProperty>(Property))
		{
			if (ElementIndex < 0 || ElementIndex >= ArrayProperty->Ops->Num(Address))
			{
				return false;
			}
			Address = (uint8*)ArrayProperty->Ops->GetData(Address) + ElementIndex * ArrayProperty->Inner->ElementSize;
			Property = ArrayProperty->Inner;
		}
		else if (const FSetProperty* SetProperty = ExactCastField<FSetProperty>(Property))
		{
			const void* Element = ElementIndex >= 0 ? SetProperty->Ops->GetElement(Address, ElementIndex) : nullptr;
			if (!Element)
			{
				return false;
			}
			OutSlot.OwningSet = SetProperty;
			OutSlot.OwningSetValue = Address;
			Address = const_cast<void*>(Element);
			Property = SetProperty->ElementProp;
		}
		else
		{
			return false;
		}
		Pos = Close + 1;
	}
	OutSlot.Property = Property ? AsTableReference(Property) : nullptr;
	OutSlot.Address = Address;
	return OutSlot.Property != nullptr;
}

void FCorvainObjectReader::Serialize(void* Data, int64 Num)
{
	if (Num <= 0 || IsError())
	{
		return;
	}
	if (Num > Bytes.Num() - Offset)
	{
		SetError();
		return;
	}
	std::memcpy(Data, Bytes.GetData() + Offset, (size_t)Num);
	Offset += Num;
}

FArchive& FCorvainObjectReader::operator<<(FName& Value)
{
	FString Text;
	*this << Text;
	Value = IsError() ? FName() : FName(*Text);
	return *this;
}

FArchive& FCorvainObjectReader::operator<<(UObject*& Value)
{
	uint32 Index = 0;
	SerializeIntPacked(Index);
	Value = !IsError() && Index < (uint32)Table.Num() ? Table[Index] : nullptr;
	return *this;
}
