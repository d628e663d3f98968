/*
 * Implements the reflected property for sets whose element type is known only at run time. Ops
 * works on the set's storage, while ElementProp knows how to compare, serialize, print and parse
 * one element. Loading and text import share one path: an element is built in a temporary, filled
 * by ElementProp and then added through Ops, so it enters the set with its final value. Saving and
 * export walk the elements by index from 0 to Num - 1.
 */
#include "UObject/SetProperty.h"

#include "Private/ContainerPropertyValues.h"
#include "Serialization/Archive.h"
#include "UObject/DefaultConstructedPropertyElement.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyText.h"
#include "UObject/ScriptContainerHelpers.h"

using namespace UE::CoreUObject::PropertyText;
namespace ContainerPropertyValues = UE::CoreUObject::Private::ContainerPropertyValues;

IMPLEMENT_FIELD(FSetProperty)

FSetProperty::FSetProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, const FScriptSetOps* InOps)
	: FProperty(InOwner, InName, InFlags), Ops(InOps)
{
}

FSetProperty::~FSetProperty()
{
	// The element property belongs to this property and goes with it.
	delete ElementProp;
}

FString FSetProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TSet<%s>"), *ElementProp->GetCPPType());
}

bool FSetProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int32 Num = Ops->Num(A);
	// A null B stands for an empty set.
	if (!B)
	{
		return Num == 0;
	}
	if (Num != Ops->Num(B))
	{
		return false;
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// Order does not matter: {1, 2} equals {2, 1}. As elements of a set are distinct, equal
		// counts and every element of A found in B are enough.
		if (!Ops->Contains(B, Ops->GetElement(A, Index)))
		{
			return false;
		}
	}
	return true;
}

void FSetProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	int32 Num = Ops->Num(Value);
	Ar << Num;
	if (Ar.IsLoading())
	{
		// The count comes from the archive, so it is checked before the set is emptied: a refused
		// count leaves the old elements in place.
		if (Num < 0 || !Ar.CanHoldItems(Num, 1))
		{
			Ar.SetError();
			return;
		}
		Ops->Empty(Value);
		for (int32 Index = 0; Index < Num && !Ar.IsError(); ++Index)
		{
			FDefaultConstructedPropertyElement Element(ElementProp);
			ElementProp->SerializeItem(Ar, Element.GetObjAddress(), nullptr);
			// An element whose read failed is not added, but those read before it stay in the set.
			if (!Ar.IsError())
			{
				Ops->Add(Value, Element.GetObjAddress());
			}
		}
		return;
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		ElementProp->SerializeItem(Ar, const_cast<void*>(Ops->GetElement(Value, Index)), nullptr);
	}
}

void FSetProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(");
	const int32 Num = Ops->Num(PropertyValue);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		ElementProp->ExportTextItem(ValueStr, Ops->GetElement(PropertyValue, Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

void FSetProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	if (!ElementProp->ContainsObjectReference())
	{
		return;
	}
	// Elements are keys: references are reported, and the set loses elements the collector nulls.
	const int32 Num = Ops->Num(Value);
	TArray<int32> Nulled;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// The collector may null the reference it is given. Doing that inside the set would change
		// a key in place and leave it filed under its old value, so the collector gets a copy, and
		// a difference afterwards marks the element for removal.
		FDefaultConstructedPropertyElement Copy(ElementProp);
		ElementProp->CopySingleValue(Copy.GetObjAddress(), Ops->GetElement(Value, Index));
		ElementProp->AddReferencedObjects(Copy.GetObjAddress(), Collector);
		if (!ElementProp->Identical(Copy.GetObjAddress(), Ops->GetElement(Value, Index)))
		{
			Nulled.Add(Index);
		}
	}
	// Removal waits until the walk is over, so that it does not disturb the indices being visited.
	// It runs from the highest index down, which keeps the smaller ones in Nulled usable when
	// later elements close the gap.
	for (int32 Pass = Nulled.Num() - 1; Pass >= 0; --Pass)
	{
		// The key to remove is copied first, so Remove does not work with a reference to the very
		// element it destroys.
		FDefaultConstructedPropertyElement Copy(ElementProp);
		ElementProp->CopySingleValue(Copy.GetObjAddress(), Ops->GetElement(Value, Nulled[Pass]));
		Ops->Remove(Value, Copy.GetObjAddress());
	}
}

bool FSetProperty::ContainsObjectReference() const
{
	return ElementProp->ContainsObjectReference();
}

bool FSetProperty::SameType(const FProperty* Other) const
{
	const FSetProperty* OtherSet = CastField<FSetProperty>(Other);
	return OtherSet && ElementProp->SameType(OtherSet->ElementProp);
}

void FSetProperty::InitializeValueInternal(void* Dest) const
{
	// ArrayDim covers a property declared as a fixed array of sets, each ElementSize bytes after
	// the previous one.
	ContainerPropertyValues::ConstructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FSetProperty::DestroyValueInternal(void* Dest) const
{
	ContainerPropertyValues::DestructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FSetProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	ContainerPropertyValues::CopyEach(*Ops, Dest, Src, Count, ElementSize);
}

void FSetProperty::ClearValueInternal(void* Data) const
{
	Ops->Empty(Data);
}

const TCHAR* FSetProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != TEXT('('))
	{
		return nullptr;
	}
	Buffer = SkipWhitespace(Buffer + 1);
	// Text without an opening parenthesis leaves the set untouched. Past this point the old
	// content is gone, and a later failure returns null with the elements read so far still in the
	// set.
	Ops->Empty(Data);
	if (*Buffer == TEXT(')'))
	{
		return Buffer + 1;
	}
	while (true)
	{
		FDefaultConstructedPropertyElement Element(ElementProp);
		Buffer = ElementProp->ImportText(SkipWhitespace(Buffer), Element.GetObjAddress(), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Buffer)
		{
			return nullptr;
		}
		Ops->Add(Data, Element.GetObjAddress());
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT(','))
		{
			++Buffer;
			continue;
		}
		// After an element only a comma or the closing parenthesis is accepted; the result points
		// just past the latter.
		return *Buffer == TEXT(')') ? Buffer + 1 : nullptr;
	}
}
