/*
 * Holds the shared, kind-independent part of FProperty. The public methods handle null and
 * self-copy, turn a container address into a value address, and then call the virtual methods in
 * which a concrete kind does the work. Callers must therefore keep the two address forms apart:
 * passing a container where a value is expected skips the offset.
 */
#include "UObject/Property.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"

IMPLEMENT_FIELD(FProperty)

FProperty::FProperty(FFieldVariant InOwner, FName InName, EPropertyFlags InFlags)
	: FField(InOwner, InName), PropertyFlags(InFlags)
{
}

bool FProperty::ShouldSerializeValue(FArchive& Ar) const
{
	// An extra condition, not a replacement: a save-game property that is also transient is still
	// refused below.
	if (Ar.IsSaveGame() && !HasAnyPropertyFlags(CPF_SaveGame))
	{
		return false;
	}
	return !HasAnyPropertyFlags(CPF_Transient | CPF_SkipSerialization | CPF_Deprecated);
}

FName FProperty::GetID() const
{
	return GetClass()->GetPropertyID();
}

void FProperty::InitializeValue(void* Dest) const
{
	InitializeValueInternal(Dest);
}

void FProperty::DestroyValue(void* Dest) const
{
	DestroyValueInternal(Dest);
}

void FProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Copying a value onto itself is skipped, so kinds need not handle it for complete copies.
	if (Dest != Src)
	{
		CopyValuesInternal(Dest, Src, ArrayDim);
	}
}

void FProperty::CopyCompleteValue_InContainer(void* Dest, const void* Src) const
{
	CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
}

void FProperty::CopySingleValue_InContainer(void* Dest, const void* Src, int32 ArrayIndex) const
{
	CopySingleValue(ContainerPtrToValuePtr<void>(Dest, ArrayIndex), ContainerPtrToValuePtr<void>(Src, ArrayIndex));
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
	// A null B must stay null. Adding an offset of 16 to it would give address 16, which Identical
	// could not recognise as missing.
	return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
}

bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportTextItem(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
	// Export has no failure path, so the result is true whatever was written.
	return true;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index), Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!Buffer)
	{
		return nullptr;
	}
	return ImportTextInternal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

bool FProperty::SameType(const FProperty* Other) const
{
	// Compares the kind and element size; ArrayDim, name and flags do not count. Kinds with inner
	// types add their own test, as FObjectPropertyBase does.
	return Other && GetClass() == Other->GetClass() && ElementSize == Other->ElementSize;
}

void FProperty::ClearValueInternal(void* Data) const
{
	// The order matters: the old value must release what it holds before new contents are
	// constructed over it.
	DestroyValueInternal(Data);
	InitializeValueInternal(Data);
}
