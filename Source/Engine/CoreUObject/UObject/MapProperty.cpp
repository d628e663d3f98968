/*
 * Implements map values whose key and value types are described by two child properties, KeyProp
 * and ValueProp. Storage, hashing and lookup go through Ops, a table of operations on an untyped
 * map, while the child properties compare, serialize, print and parse the elements. Both children
 * must be set before any of these methods run, because they are used without a null test. Keys are
 * built in temporaries and handed to Ops only when complete, since their place in the map depends
 * on their content.
 */
#include "UObject/MapProperty.h"

#include "Private/ContainerPropertyValues.h"
#include "Serialization/Archive.h"
#include "UObject/DefaultConstructedPropertyElement.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyText.h"

using namespace UE::CoreUObject::PropertyText;
namespace ContainerPropertyValues = UE::CoreUObject::Private::ContainerPropertyValues;

IMPLEMENT_FIELD(FMapProperty)

FMapProperty::FMapProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, const FScriptMapOps* InOps)
	: FProperty(InOwner, InName, InFlags), Ops(InOps)
{
}

FMapProperty::~FMapProperty()
{
	// The map property owns both child properties.
	delete KeyProp;
	delete ValueProp;
}

FString FMapProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TMap<%s, %s>"), *KeyProp->GetCPPType(), *ValueProp->GetCPPType());
}

bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Ops takes mutable pointers, but this comparison only reads through them.
	void* Left = const_cast<void*>(A);
	const int32 Num = Ops->Num(Left);
	if (!B)
	{
		// A null B stands for an empty map.
		return Num == 0;
	}
	void* Right = const_cast<void*>(B);
	if (Num != Ops->Num(Right))
	{
		return false;
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		void* Key = nullptr;
		void* Value = nullptr;
		Ops->GetPair(Left, Index, &Key, &Value);
		// Looking up by key makes the result independent of order: {1:a, 2:b} equals {2:b, 1:a}.
		// As the counts already match, no second pass from right to left is needed.
		void* Other = Ops->Find(Right, Key);
		if (!Other || !ValueProp->Identical(Value, Other, PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FMapProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	int32 Num = Ops->Num(Value);
	Ar << Num;
	if (Ar.IsLoading())
	{
		// The count comes from the archive, so it is checked before the existing content is
		// emptied.
		if (Num < 0 || !Ar.CanHoldItems(Num, 1))
		{
			Ar.SetError();
			return;
		}
		Ops->Empty(Value);
		for (int32 Index = 0; Index < Num && !Ar.IsError(); ++Index)
		{
			FDefaultConstructedPropertyElement Key(KeyProp);
			KeyProp->SerializeItem(Ar, Key.GetObjAddress(), nullptr);
			FDefaultConstructedPropertyElement Item(ValueProp);
			ValueProp->SerializeItem(Ar, Item.GetObjAddress(), nullptr);
			// A pair whose read failed is dropped; pairs read before it stay in the map.
			if (!Ar.IsError())
			{
				// FindOrAdd returns the existing slot for a repeated key, so the last value read
				// wins.
				ValueProp->CopySingleValue(Ops->FindOrAdd(Value, Key.GetObjAddress()), Item.GetObjAddress());
			}
		}
		return;
	}
	// The callback captures nothing, so what it needs travels through this context pointer.
	struct FContext
	{
		FArchive* Ar;
		const FMapProperty* Map;
	} Context{&Ar, this};
	Ops->ForEach(Value, &Context, [](void* Ctx, void* Key, void* Item) {
		FContext& C = *(FContext*)Ctx;
		C.Map->KeyProp->SerializeItem(*C.Ar, Key, nullptr);
		C.Map->ValueProp->SerializeItem(*C.Ar, Item, nullptr);
	});
}

void FMapProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	struct FContext
	{
		FString* Out;
		const FMapProperty* Map;
		UObject* Parent;
		int32 PortFlags;
		bool bFirst;
	} Context{&ValueStr, this, Parent, (int32)(PortFlags | PPF_Delimited), true};
	// Two pairs come out as ((1,2),(3,4)): bFirst leaves out the comma before the first pair only.
	// An empty map gives ().
	ValueStr += TEXT("(");
	Ops->ForEach(const_cast<void*>(PropertyValue), &Context, [](void* Ctx, void* Key, void* Item) {
		FContext& C = *(FContext*)Ctx;
		*C.Out += C.bFirst ? TEXT("(") : TEXT(",(");
		C.bFirst = false;
		C.Map->KeyProp->ExportTextItem(*C.Out, Key, nullptr, C.Parent, C.PortFlags);
		*C.Out += TEXT(",");
		C.Map->ValueProp->ExportTextItem(*C.Out, Item, nullptr, C.Parent, C.PortFlags);
		*C.Out += TEXT(")");
	});
	ValueStr += TEXT(")");
}

void FMapProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	if (!ContainsObjectReference())
	{
		return;
	}
	// Values are cleared in place. A key cannot be: that would break the map's hashing, and a
	// key left in place would point at freed memory once its object is gone. So a pair whose
	// key the collector clears leaves the map, as a set's element does.
	struct FContext
	{
		const FMapProperty* Map;
		FReferenceCollector* Collector;
		TArray<int32> Cleared;
		int32 Index = 0;
	} Context{this, &Collector};
	Ops->ForEach(Value, &Context, [](void* Ctx, void* Key, void* Item) {
		FContext& C = *(FContext*)Ctx;
		const int32 Index = C.Index++;
		C.Map->ValueProp->AddReferencedObjects(Item, *C.Collector);
		if (!C.Map->KeyProp->ContainsObjectReference())
		{
			return;
		}
		// The collector works on a copy of the key, so the stored key and its hash stay intact. A
		// difference afterwards shows that the collector cleared something in it.
		FDefaultConstructedPropertyElement Copy(C.Map->KeyProp);
		C.Map->KeyProp->CopySingleValue(Copy.GetObjAddress(), Key);
		C.Map->KeyProp->AddReferencedObjects(Copy.GetObjAddress(), *C.Collector);
		if (!C.Map->KeyProp->Identical(Copy.GetObjAddress(), Key))
		{
			C.Cleared.Add(Index);
		}
	});
	const TArray<int32>& Cleared = Context.Cleared;
	// Goes from the highest index down so that removing a pair cannot shift those still to be
	// visited: with 1 and 3 recorded, 3 goes first and 1 still names the same pair.
	for (int32 Pass = Cleared.Num() - 1; Pass >= 0; --Pass)
	{
		void* Key = nullptr;
		void* Item = nullptr;
		if (Ops->GetPair(Value, Cleared[Pass], &Key, &Item))
		{
			// Remove gets a copy, because Key points into the very pair being removed.
			FDefaultConstructedPropertyElement Copy(KeyProp);
			KeyProp->CopySingleValue(Copy.GetObjAddress(), Key);
			Ops->Remove(Value, Copy.GetObjAddress());
		}
	}
}

bool FMapProperty::ContainsObjectReference() const
{
	return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference();
}

bool FMapProperty::SameType(const FProperty* Other) const
{
	const FMapProperty* OtherMap = CastField<FMapProperty>(Other);
	return OtherMap && KeyProp->SameType(OtherMap->KeyProp) && ValueProp->SameType(OtherMap->ValueProp);
}

void FMapProperty::InitializeValueInternal(void* Dest) const
{
	ContainerPropertyValues::ConstructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FMapProperty::DestroyValueInternal(void* Dest) const
{
	ContainerPropertyValues::DestructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FMapProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	ContainerPropertyValues::CopyEach(*Ops, Dest, Src, Count, ElementSize);
}

void FMapProperty::ClearValueInternal(void* Data) const
{
	Ops->Empty(Data);
}

const TCHAR* FMapProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != TEXT('('))
	{
		return nullptr;
	}
	Buffer = SkipWhitespace(Buffer + 1);
	// From here on the old content is gone, so a later parse failure leaves the map empty or
	// partly filled.
	Ops->Empty(Data);
	if (*Buffer == TEXT(')'))
	{
		return Buffer + 1;
	}
	while (true)
	{
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer != TEXT('('))
		{
			return nullptr;
		}
		FDefaultConstructedPropertyElement Key(KeyProp);
		Buffer = KeyProp->ImportText(SkipWhitespace(Buffer + 1), Key.GetObjAddress(), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Buffer)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer != TEXT(','))
		{
			return nullptr;
		}
		// The key is fully parsed by now, and the value is parsed straight into its slot. A
		// repeated key reuses the slot.
		void* Item = Ops->FindOrAdd(Data, Key.GetObjAddress());
		Buffer = ValueProp->ImportText(SkipWhitespace(Buffer + 1), Item, PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Buffer)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer != TEXT(')'))
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer + 1);
		if (*Buffer == TEXT(','))
		{
			// The next round demands an opening parenthesis, so a trailing comma as in ((1,2),) is
			// rejected.
			++Buffer;
			continue;
		}
		return *Buffer == TEXT(')') ? Buffer + 1 : nullptr;
	}
}
