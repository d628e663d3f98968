#include "CorvainObjectReader.h"

#include "CorvainBigEndian.h"
#include "CorvainObjectWriter.h"
#include "CorvainSmallBytes.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ArrayProperty.h"
#include "UObject/BoolProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/DefaultConstructedPropertyElement.h"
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

	// Name texts met on this thread, each in the process-wide store's own copy: a graph repeats
	// a few names (enumeration entries, tags) and a new archive reads them without a lock.
	struct FReadNameSlot
	{
		std::string_view Text;
		FName Name;
	};

	FReadNameSlot& FindReadNameSlot(std::string_view Text)
	{
		constexpr uint32 SlotCount = 256;
		static thread_local FReadNameSlot Slots[SlotCount];
		const size_t Last = Text.size() - 1;
		const uint32 Hash = (uint32)Text.size() * 31u + (uint8)Text[0] * 7u + (uint8)Text[Last / 2] * 17u + (uint8)Text[Last > 0 ? Last - 1 : 0] * 131u;
		return Slots[Hash % SlotCount];
	}

	void* AlignUp(void* Ptr, int32 Alignment)
	{
		const UPTRINT Mask = (UPTRINT)FMath::Max(Alignment, 1) - 1;
		return (void*)(((UPTRINT)Ptr + Mask) & ~Mask);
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
	const uint32 Count = ReadBigEndian32(Bytes.GetData());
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

UClass* FCorvainObjectReader::LoadInstanceClass(const FString& Path, UObject* Root)
{
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	// Paths compare exactly here: the cache must never answer for a path the loader would not.
	for (const TPair<FString, UClass*>& Known : InstanceClasses)
	{
		if (Known.Key.Equals(Path, ESearchCase::CaseSensitive))
		{
			return Known.Value;
		}
	}
	UClass* Class = StaticLoadClass(UObject::StaticClass(), Root, *Path);
	if (!Class || Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Interface | CLASS_Deprecated | CLASS_NewerVersionExists))
	{
		Class = nullptr;
	}
	// Only plain objects: reflection types, packages and world objects are never made from data.
	const UClass* Refused[] = {UField::StaticClass(), UPackage::StaticClass(), AActor::StaticClass(), UWorld::StaticClass(), ULevel::StaticClass()};
	for (const UClass* Base : Refused)
	{
		if (Class && Class->IsChildOf(Base))
		{
			Class = nullptr;
		}
	}
	InstanceClasses.Add({Path, Class});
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
	for (const UClass* Class : StoredProperties.GetAllReferencedClasses(Struct))
	{
		ReferencedClasses.AddUnique(Class);
	}
}

bool FCorvainObjectReader::ReadProperties(UObject* Object)
{
	PathSegments.Reset();
	return ReadMembers(Object->GetClass(), Object);
}

bool FCorvainObjectReader::ReadMembers(const UStruct* Struct, void* Container)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	const FCorvainStoredPropertyCache::FEntry& Stored = StoredProperties.Get(Struct);
	FString Name;
	// The stored member after the last one matched: the writer puts the members in property
	// order, leaving out those at their default, so the bytes at hand are almost always the
	// name of this member or of one a little after it, which then needs no string to be built.
	int32 Next = 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FProperty* Member = nullptr;
		FCorvainStoredPropertyCache::EValueKind Kind = FCorvainStoredPropertyCache::EValueKind::Plain;
		const int32 Matched = MatchNextMember(Stored, Next);
		if (Matched != INDEX_NONE)
		{
			Next = Matched + 1;
			Member = Stored.Properties[Matched];
			Kind = Stored.Kinds[Matched];
			if ((Kind == FCorvainStoredPropertyCache::EValueKind::Raw || Kind == FCorvainStoredPropertyCache::EValueKind::Bool) && !IsByteSwapping())
			{
				if (!ReadScalars(Member, Member->ContainerPtrToValuePtr<void>(Container), Kind, Member->ArrayDim))
				{
					return false;
				}
				continue;
			}
		}
		else
		{
			*this << Name;
			// Values carry no length, so an unknown member cannot be skipped: the read fails.
			Member = IsError() ? nullptr : StoredProperties.Find(Struct, Name, Next);
			Kind = Member ? StoredProperties.GetValueKind(Member) : Kind;
		}
		if (!Member || !ReadValueAt(Member, Member->ContainerPtrToValuePtr<void>(Container), {FPathSegment::EKind::Member, Member, 0}, Kind))
		{
			return false;
		}
	}
	return true;
}

int32 FCorvainObjectReader::MatchNextMember(const FCorvainStoredPropertyCache::FEntry& Stored, int32 From)
{
	for (int32 Candidate = From; Candidate < Stored.EncodedNames.Num(); ++Candidate)
	{
		if (MatchesNext(Stored.EncodedNames[Candidate]))
		{
			return Candidate;
		}
	}
	return INDEX_NONE;
}

bool FCorvainObjectReader::MatchesNext(const TArray<uint8>& Expected)
{
	if (Expected.Num() == 0 || IsError() || Expected.Num() > Bytes.Num() - Offset || std::memcmp(Bytes.GetData() + Offset, Expected.GetData(), (size_t)Expected.Num()) != 0)
	{
		return false;
	}
	Offset += Expected.Num();
	return true;
}

bool FCorvainObjectReader::ReadValueAt(const FProperty* Property, void* Value, FPathSegment Segment)
{
	return ReadValueAt(Property, Value, Segment, StoredProperties.GetValueKind(Property));
}

bool FCorvainObjectReader::ReadValueAt(const FProperty* Property, void* Value, FPathSegment Segment, FCorvainStoredPropertyCache::EValueKind Kind)
{
	// The path only serves a forward reference, which a plain value (numbers, names, texts,
	// class and soft paths) never holds; most members of a graph are plain.
	using EValueKind = FCorvainStoredPropertyCache::EValueKind;
	if (!FCorvainStoredPropertyCache::CanHoldReference(Kind) && (Property->ArrayDim == 1 || Kind == EValueKind::Raw || Kind == EValueKind::Bool))
	{
		return ReadValue(Property, Value, Kind);
	}
	PathSegments.Add(Segment);
	const bool bRead = ReadValue(Property, Value, Kind);
	PathSegments.Pop(false);
	return bRead;
}

bool FCorvainObjectReader::ReadValue(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind)
{
	if (++Depth > MaxValueDepth)
	{
		--Depth;
		return false;
	}
	bool bRead = true;
	for (int32 Element = 0; bRead && Element < Property->ArrayDim; ++Element)
	{
		// Only a member can be a fixed-size array: its segment names the element, so a forward
		// reference in element 2 is patched into element 2.
		if (Property->ArrayDim > 1 && PathSegments.Num() > 0)
		{
			PathSegments.Last().Index = Element;
		}
		bRead = ReadElement(Property, (uint8*)Value + Element * Property->ElementSize, Kind);
	}
	--Depth;
	return bRead && !IsError();
}

bool FCorvainObjectReader::ReadElement(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind)
{
	using EValueKind = FCorvainStoredPropertyCache::EValueKind;
	switch (Kind)
	{
	case EValueKind::Class:
	{
		const FClassProperty* ClassProperty = static_cast<const FClassProperty*>(Property);
		FString ClassPath;
		*this << ClassPath;
		// Only a class the process already has: bytes from a peer never get a package loaded.
		UClass* Class = ClassPath.IsEmpty() || IsError() ? nullptr : FindObject<UClass>(nullptr, *ClassPath);
		// A class that is missing or not of the expected kind leaves the value as it was.
		if (Class && (!ClassProperty->MetaClass || Class->IsChildOf(ClassProperty->MetaClass)))
		{
			ClassProperty->SetObjectPropertyValue(Value, Class);
		}
		return true;
	}
	case EValueKind::Object:
	case EValueKind::WeakObject:
		return ReadObjectReference(static_cast<const FObjectPropertyBase*>(Property), Value);
	case EValueKind::Array:
		return ReadArray(static_cast<const FArrayProperty*>(Property), Value);
	case EValueKind::Set:
		return ReadSet(static_cast<const FSetProperty*>(Property), Value);
	case EValueKind::Map:
		return ReadMap(static_cast<const FMapProperty*>(Property), Value);
	case EValueKind::Struct:
		return ReadStruct(static_cast<const FStructProperty*>(Property)->Struct, Value);
	case EValueKind::Raw:
	case EValueKind::Bool:
		if (!IsByteSwapping())
		{
			return ReadScalars(Property, Value, Kind, 1);
		}
		break;
	case EValueKind::Plain:
		break;
	}
	Property->SerializeItem(*this, Value);
	return true;
}

bool FCorvainObjectReader::ReadScalars(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind, int32 ElementCount)
{
	const bool bBool = Kind == FCorvainStoredPropertyCache::EValueKind::Bool;
	const int64 Size = (int64)(bBool ? 1 : Property->ElementSize) * ElementCount;
	if (IsError() || Size > Bytes.Num() - Offset)
	{
		SetError();
		return false;
	}
	const uint8* In = Bytes.GetData() + Offset;
	Offset += Size;
	if (!bBool)
	{
		CopyValueBytes((uint8*)Value, In, (int32)Size);
		return true;
	}
	const FBoolProperty* BoolProperty = static_cast<const FBoolProperty*>(Property);
	for (int32 Element = 0; Element < ElementCount; ++Element)
	{
		BoolProperty->SetPropertyValue((uint8*)Value + Element * Property->ElementSize, In[Element] != 0);
	}
	return true;
}

bool FCorvainObjectReader::ReadObjectReference(const FObjectPropertyBase* Property, void* Value)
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
	PendingReferences.Add({(int32)FMath::Min<uint32>(Index, MAX_int32), ReadingIndex, PathSegments});
	return true;
}

bool FCorvainObjectReader::ReadArray(const FArrayProperty* Property, void* Value)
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
		if (!ReadValueAt(Property->Inner, Element, {FPathSegment::EKind::Element, nullptr, Index}))
		{
			return false;
		}
	}
	return true;
}

bool FCorvainObjectReader::ReadSet(const FSetProperty* Property, void* Value)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FDefaultConstructedPropertyElement Element(Property->ElementProp);
		if (!ReadValueAt(Property->ElementProp, Element.GetObjAddress(), {FPathSegment::EKind::Element, nullptr, Index}))
		{
			return false;
		}
		Property->Ops->Add(Value, Element.GetObjAddress());
	}
	return true;
}

bool FCorvainObjectReader::ReadMap(const FMapProperty* Property, void* Value)
{
	int32 Count = 0;
	if (!ReadCount(Count))
	{
		return false;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FDefaultConstructedPropertyElement Key(Property->KeyProp);
		FDefaultConstructedPropertyElement PairValue(Property->ValueProp);
		if (!ReadValueAt(Property->KeyProp, Key.GetObjAddress(), {FPathSegment::EKind::Key, nullptr, Index})
			|| !ReadValueAt(Property->ValueProp, PairValue.GetObjAddress(), {FPathSegment::EKind::Value, nullptr, Index}))
		{
			return false;
		}
		Property->ValueProp->CopyCompleteValue(Property->Ops->FindOrAdd(Value, Key.GetObjAddress()), PairValue.GetObjAddress());
	}
	return true;
}

bool FCorvainObjectReader::ReadStruct(UScriptStruct* Struct, void* Value)
{
	if (CustomSerializer && CustomSerializer(*this, Value, Struct))
	{
		return !IsError();
	}
	return ReadMembers(Struct, Value);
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
	if (!Owner || Reference.Path.Num() == 0 || Reference.Path[0].Kind != FPathSegment::EKind::Member)
	{
		return false;
	}
	const FProperty* Property = nullptr;
	void* Address = Owner;
	for (const FPathSegment& Segment : Reference.Path)
	{
		if (Segment.Kind == FPathSegment::EKind::Member)
		{
			// A member lies in the owner or in a struct value, nowhere else.
			if (Property && !ExactCastField<FStructProperty>(Property))
			{
				return false;
			}
			Property = Segment.Member;
			if (Segment.Index < 0 || Segment.Index >= Property->ArrayDim)
			{
				return false;
			}
			Address = Property->ContainerPtrToValuePtr<void>(Address, Segment.Index);
			continue;
		}
		// Map keys and values cannot be patched.
		if (Segment.Kind != FPathSegment::EKind::Element)
		{
			return false;
		}
		const int32 ElementIndex = Segment.Index;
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
	// Graphs repeat a few names (types, tags, enumeration entries) many times; the same bytes
	// always make the same name, so each distinct text is turned into a name once.
	const int64 Start = Offset;
	int32 Count = 0;
	if (!IsError() && Bytes.Num() - Offset >= 4)
	{
		std::memcpy(&Count, Bytes.GetData() + Offset, 4);
	}
	// Only 8-bit text lying whole in the input; anything else goes the string's own way.
	const bool bCacheable = Count > 0 && Count <= Bytes.Num() - Offset - 4;
	const std::string_view Text(bCacheable ? (const char*)Bytes.GetData() + Offset + 4 : "", bCacheable ? (size_t)Count : 0);
	FReadNameSlot* Slot = bCacheable ? &FindReadNameSlot(Text) : nullptr;
	if (Slot && Slot->Text == Text)
	{
		Value = Slot->Name;
		Offset += 4 + Count;
		return *this;
	}
	std::string_view StoredText;
	if (bCacheable && FCorvainStoredPropertyCache::FindNameByText(Text, Value, StoredText))
	{
		*Slot = {StoredText, Value};
		Offset += 4 + Count;
		return *this;
	}
	FString String;
	*this << String;
	Value = IsError() ? FName() : FName(*String);
	if (bCacheable && !IsError() && Offset == Start + 4 + Count)
	{
		*Slot = {FCorvainStoredPropertyCache::AddNameByText(Text, Value), Value};
	}
	return *this;
}

FArchive& FCorvainObjectReader::operator<<(UObject*& Value)
{
	uint32 Index = 0;
	SerializeIntPacked(Index);
	Value = !IsError() && Index < (uint32)Table.Num() ? Table[Index] : nullptr;
	return *this;
}
