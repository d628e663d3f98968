/*
 * Implements a reflected TArray member by splitting the work in two: the container itself is
 * handled through Ops and the script array helper, and each element is handed to Inner. Comparing,
 * serializing, text export and import, and reference collection all walk the elements this way.
 * Inner must therefore be set before any of them runs. Construction, destruction and copying go
 * through Ops alone.
 */
#include "UObject/ArrayProperty.h"

#include "Private/ContainerPropertyValues.h"
#include "Serialization/Archive.h"
#include "UObject/NumericProperty.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyText.h"
#include "UObject/ScriptContainerHelpers.h"

using namespace UE::CoreUObject::PropertyText;
namespace ContainerPropertyValues = UE::CoreUObject::Private::ContainerPropertyValues;

IMPLEMENT_FIELD(FArrayProperty)

FArrayProperty::FArrayProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags, const FScriptArrayOps* InOps)
	: FProperty(InOwner, InName, InFlags), Ops(InOps)
{
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TArray<%s>"), *Inner->GetCPPType());
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper Left(this, A);
	const int32 Num = Left.Num();
	if (!B)
	{
		// A null B stands for an empty array, so an array with no elements matches it and one with
		// a single element does not.
		return Num == 0;
	}
	FScriptArrayHelper Right(this, B);
	if (Num != Right.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (!Inner->Identical(Left.GetRawPtr(Index), Right.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	FScriptArrayHelper Helper(this, Value);
	int32 Num = Helper.Num();
	// The count precedes the elements. When loading, this replaces the current count with the
	// stored one, which is why it is checked before use.
	Ar << Num;
	if (Ar.IsLoading())
	{
		// A count the remaining bytes cannot hold is corrupt data, not an allocation request.
		if (Num < 0 || !Ar.CanHoldItems(Num, 1))
		{
			Ar.SetError();
			// The existing elements survive this exit, since the array is emptied only once the
			// count has passed.
			return;
		}
		Helper.EmptyValues(Num);
		// The elements must exist before the code below reads into them in place.
		Helper.AddValues(Num);
	}
	// Plain bytes (state blobs) go as one block: the same bytes as one at a time, without a
	// call per byte. A byte of an enumeration is written by its entry's name and goes singly.
	const FByteProperty* Bytes = Inner->GetClass() == FByteProperty::StaticClass() ? static_cast<const FByteProperty*>(Inner) : nullptr;
	// Net archives take the block path even for enumeration bytes, so both ends must agree on the
	// numeric values.
	if (Bytes != nullptr && (Bytes->GetEnum() == nullptr || Ar.IsNetArchive()))
	{
		// An empty array has no element 0 to point at.
		if (Num > 0 && !Ar.IsError())
		{
			Ar.Serialize(Helper.GetRawPtr(0), Num);
		}
		return;
	}
	for (int32 Index = 0; Index < Num && !Ar.IsError(); ++Index)
	{
		Inner->SerializeItem(Ar, Helper.GetRawPtr(Index), nullptr);
	}
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		// Three integers 1, 2, 3 come out as (1,2,3) and an empty array as (). PPF_Delimited tells
		// the element that more text follows it.
		Inner->ExportTextItem(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

void FArrayProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	// Spares the collector a walk over elements that cannot hold references, such as a large array
	// of integers.
	if (!Inner->ContainsObjectReference())
	{
		return;
	}
	for (int32 Dim = 0; Dim < ArrayDim; ++Dim)
	{
		// A member declared as a C array of TArrays holds ArrayDim containers side by side: with
		// ElementSize 16 and ArrayDim 2, the offsets are 0 and 16.
		FScriptArrayHelper Helper(this, (uint8*)Value + Dim * ElementSize);
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			Inner->AddReferencedObjects(Helper.GetRawPtr(Index), Collector);
		}
	}
}

bool FArrayProperty::ContainsObjectReference() const
{
	return Inner->ContainsObjectReference();
}

bool FArrayProperty::SameType(const FProperty* Other) const
{
	const FArrayProperty* OtherArray = CastField<FArrayProperty>(Other);
	// Being an array is not enough: TArray<int32> and TArray<float> share this property class and
	// differ only in Inner.
	return OtherArray && Inner->SameType(OtherArray->Inner);
}

void FArrayProperty::InitializeValueInternal(void* Dest) const
{
	ContainerPropertyValues::ConstructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FArrayProperty::DestroyValueInternal(void* Dest) const
{
	ContainerPropertyValues::DestructEach(*Ops, Dest, ArrayDim, ElementSize);
}

void FArrayProperty::CopyValuesInternal(void* Dest, const void* Src, int32 Count) const
{
	// Copies as many containers as the caller asks for, not ArrayDim.
	ContainerPropertyValues::CopyEach(*Ops, Dest, Src, Count, ElementSize);
}

void FArrayProperty::ClearValueInternal(void* Data) const
{
	Ops->Empty(Data, 0);
}

// Returns the position just past the closing parenthesis, or null on malformed text. Without an
// opening parenthesis the array is left untouched; a later failure leaves it holding the elements
// added so far.
const TCHAR* FArrayProperty::ImportTextInternal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != TEXT('('))
	{
		return nullptr;
	}
	++Buffer;
	FScriptArrayHelper Helper(this, Data);
	Helper.EmptyValues();
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer == TEXT(')'))
	{
		// Handled before the loop, which adds an element before it looks at the text and would
		// turn () into one element.
		return Buffer + 1;
	}
	while (true)
	{
		const int32 Index = Helper.AddValue();
		Buffer = Inner->ImportText(SkipWhitespace(Buffer), Helper.GetRawPtr(Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Buffer)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT(','))
		{
			++Buffer;
			continue;
		}
		if (*Buffer == TEXT(')'))
		{
			return Buffer + 1;
		}
		return nullptr;
	}
}
