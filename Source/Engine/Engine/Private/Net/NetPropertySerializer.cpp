/*
 * Writes property values into packets and reads them back, choosing the encoding by property type
 * and recursing through structs and arrays. The stream holds no names or types, so both ends must
 * walk the same members in the same order, and each read branch must mirror its write branch.
 * Reading has two kinds of failure: a false return means the bytes cannot be followed further,
 * while flags in the read context mark a value that was read but is refused or refers to an
 * unmapped object. The two buffer classes at the end own constructed storage for one property
 * value or one function's parameters.
 */
#include "Private/Net/NetPropertySerializer.h"

#include "Private/Net/NetPacketArchive.h"
#include "UObject/ArrayProperty.h"
#include "UObject/BoolProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/DelegateProperty.h"
#include "UObject/Enum.h"
#include "UObject/EnumProperty.h"
#include "UObject/Function.h"
#include "UObject/InterfaceProperty.h"
#include "UObject/MapProperty.h"
#include "UObject/MulticastDelegateProperty.h"
#include "UObject/NameProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/Object.h"
#include "UObject/ObjectProperty.h"
#include "UObject/ScriptStruct.h"
#include "UObject/SetProperty.h"
#include "UObject/SoftObjectProperty.h"
#include "UObject/StructProperty.h"

#include <memory>
#include <new>

namespace
{
	constexpr std::align_val_t ValueAlignment{16};

	void* AllocateValue(int32 Size)
	{
		// A size of zero still allocates one byte. Memory from here must go back through
		// FreeValue, as an aligned new needs a delete with the same alignment.
		return ::operator new(static_cast<size_t>(Size > 0 ? Size : 1), ValueAlignment);
	}

	void FreeValue(void* Data)
	{
		::operator delete(Data, ValueAlignment);
	}

	bool IsNetMember(const FProperty* Member)
	{
		// A member left out here takes no bytes in the stream, and reading leaves its current
		// value alone.
		return !Member->HasAnyPropertyFlags(CPF_RepSkip) && UE::Net::CanNetSerialize(Member);
	}

	bool StructHasNetData(const UScriptStruct* Struct)
	{
		return Struct->HasNetSerializer() || Struct->HasNativeSerializer() || !UE::Net::GetNetMembers(Struct).IsEmpty();
	}

	// Every element but a struct without net members takes at least one byte.
	int64 MinNetBytes(const FProperty* Property)
	{
		const FStructProperty* Struct = CastField<FStructProperty>(Property);
		return Struct && !StructHasNetData(Struct->Struct) ? 0 : 1;
	}

	void WriteStruct(const UScriptStruct* Struct, const void* Value, FNetPacketWriter& Writer, INetObjectResolver& Resolver)
	{
		// A struct's own net serializer comes first; the drivers pass it no package map.
		if (Struct->HasNetSerializer())
		{
			bool bSuccess = true;
			// One NetSerialize serves both directions and so takes a mutable pointer, hence the
			// cast. Its success flag is not used when writing.
			Struct->GetCppStructOps()->NetSerialize(Writer, nullptr, bSuccess, const_cast<void*>(Value));
			return;
		}
		if (Struct->HasNativeSerializer())
		{
			Struct->GetCppStructOps()->Serialize(Writer, const_cast<void*>(Value));
			return;
		}
		for (const FProperty* Member : UE::Net::GetNetMembers(Struct))
		{
			// A fixed-size array member is written element by element with no count, since
			// ArrayDim is the same on both ends.
			for (int32 Index = 0; Index < Member->ArrayDim; ++Index)
			{
				UE::Net::WriteNetValue(Member, Member->ContainerPtrToValuePtr<void>(Value, Index), Writer, Resolver);
			}
		}
	}

	bool ReadStruct(const UScriptStruct* Struct, void* Value, FNetPacketReader& Reader, FNetReadContext& Context)
	{
		if (Struct->HasNetSerializer())
		{
			bool bSuccess = true;
			const bool bWellFormed = Struct->GetCppStructOps()->NetSerialize(Reader, nullptr, bSuccess, Value);
			// A false return or a reader error means the position in the stream is lost, so
			// reading stops. A cleared bSuccess only refuses the value, and what follows can still
			// be read.
			if (!bWellFormed || Reader.IsError())
			{
				return false;
			}
			Context.bRejected |= !bSuccess;
			return true;
		}
		if (Struct->HasNativeSerializer())
		{
			Struct->GetCppStructOps()->Serialize(Reader, Value);
			return !Reader.IsError();
		}
		for (const FProperty* Member : UE::Net::GetNetMembers(Struct))
		{
			for (int32 Index = 0; Index < Member->ArrayDim; ++Index)
			{
				if (!UE::Net::ReadNetValue(Member, Member->ContainerPtrToValuePtr<void>(Value, Index), Reader, Context))
				{
					// The members read before the failure keep their new values, so the caller
					// must not treat Value as unchanged.
					return false;
				}
			}
		}
		return true;
	}

	void WriteArray(const FArrayProperty* Array, const void* Value, FNetPacketWriter& Writer, INetObjectResolver& Resolver)
	{
		void* Mutable = const_cast<void*>(Value);
		// Elements past the limit are not sent, because ReadArray refuses a larger count and the
		// rest of the stream with it.
		const int32 Num = FMath::Min(Array->Ops->Num(Value), UE::Net::MaxNetArrayNum);
		const uint8* Data = static_cast<const uint8*>(Array->Ops->GetData(Mutable));
		Writer.WritePacked(static_cast<uint32>(Num));
		for (int32 Index = 0; Index < Num; ++Index)
		{
			UE::Net::WriteNetValue(Array->Inner, Data + Index * Array->Inner->ElementSize, Writer, Resolver);
		}
	}

	bool ReadArray(const FArrayProperty* Array, void* Value, FNetPacketReader& Reader, FNetReadContext& Context)
	{
		const uint32 Num = Reader.ReadPacked();
		// The count comes from the peer, so it is held against the limit and the bytes left before
		// any memory is allocated for it. Elements that may take no bytes are still bounded by
		// MaxNetArrayNum.
		if (Reader.IsError() || Num > static_cast<uint32>(UE::Net::MaxNetArrayNum) || !Reader.CanHoldItems(Num, MinNetBytes(Array->Inner)))
		{
			return false;
		}
		Array->Ops->Empty(Value, static_cast<int32>(Num));
		if (Num > 0)
		{
			// Each element must be a constructed value before ReadNetValue assigns to it.
			Array->Ops->AddDefaulted(Value, static_cast<int32>(Num));
		}
		// Fetched only after the array has its final size, as growing may move the elements.
		uint8* Data = static_cast<uint8*>(Array->Ops->GetData(Value));
		for (uint32 Index = 0; Index < Num; ++Index)
		{
			if (!UE::Net::ReadNetValue(Array->Inner, Data + Index * Array->Inner->ElementSize, Reader, Context))
			{
				return false;
			}
		}
		return true;
	}

	bool AcceptsObject(const FObjectPropertyBase* Property, const UObject* Object)
	{
		if (Object == nullptr)
		{
			return true;
		}
		if (!Object->IsA(Property->PropertyClass))
		{
			return false;
		}
		if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
		{
			// A class property also limits which class it may hold; without a MetaClass any class
			// will do.
			return ClassProperty->MetaClass == nullptr || static_cast<const UClass*>(Object)->IsChildOf(ClassProperty->MetaClass);
		}
		return true;
	}

	bool ReadObject(const FObjectPropertyBase* Property, void* Value, FNetPacketReader& Reader, FNetReadContext& Context)
	{
		bool bUnmapped = false;
		UObject* Object = Context.Resolver.ReadObjectRef(Reader, bUnmapped);
		if (Reader.IsError())
		{
			return false;
		}
		// Flags are only ever added, since one value may hold several references and a later good
		// one must not hide an earlier unmapped one.
		Context.bUnmapped |= bUnmapped;
		// An object of the wrong type becomes null and reading goes on, because its reference was
		// read in full and the stream is still in step.
		Property->SetObjectPropertyValue(Value, AcceptsObject(Property, Object) ? Object : nullptr);
		return true;
	}

	// An enum value must be one the enum defines.
	bool IsKnownEnumValue(const FProperty* Property, const void* Value)
	{
		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
		{
			const UEnum* Enum = EnumProperty->GetEnum();
			// A property without an enum accepts any number, as a plain byte does below.
			return Enum == nullptr || Enum->IsValidEnumValue(EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value));
		}
		if (const FByteProperty* ByteProperty = CastField<FByteProperty>(Property))
		{
			const UEnum* Enum = ByteProperty->GetEnum();
			return Enum == nullptr || Enum->IsValidEnumValue(*static_cast<const uint8*>(Value));
		}
		return true;
	}
}

namespace UE::Net
{
	// Found once per struct: every frame writes the same structs, and reflected structs do not
	// change while the program runs.
	const TArray<const FProperty*>& GetNetMembers(const UScriptStruct* Struct)
	{
		// The arrays are held by pointer so that the references returned stay valid when the map
		// grows and moves its entries. The map has no lock, so calls must not overlap between
		// threads.
		static TMap<const UScriptStruct*, std::unique_ptr<TArray<const FProperty*>>> Members;
		if (const std::unique_ptr<TArray<const FProperty*>>* Found = Members.Find(Struct))
		{
			return **Found;
		}
		std::unique_ptr<TArray<const FProperty*>> Found = std::make_unique<TArray<const FProperty*>>();
		for (const FProperty* Member : Struct->GetProperties())
		{
			if (IsNetMember(Member))
			{
				Found->Add(Member);
			}
		}
		// Refers to the array on the heap, which stays where it is when the pointer to it moves
		// into the map.
		const TArray<const FProperty*>& Result = *Found;
		Members.Add(Struct, MoveTemp(Found));
		return Result;
	}

	bool CanNetSerialize(const FProperty* Property)
	{
		if (Property->IsA<FMapProperty>() || Property->IsA<FSetProperty>() || Property->IsA<FInterfaceProperty>()
			|| Property->IsA<FDelegateProperty>() || Property->IsA<FMulticastDelegateProperty>())
		{
			return false;
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			// An array can travel exactly when its elements can, at any depth of nesting.
			return CanNetSerialize(Array->Inner);
		}
		// A struct passes even with members that cannot travel; GetNetMembers leaves those out one
		// by one.
		return true;
	}

	bool IsPlainNetValue(const FProperty* Property)
	{
		if (Property->IsA<FNumericProperty>() || Property->IsA<FBoolProperty>() || Property->IsA<FEnumProperty>() || Property->IsA<FNameProperty>())
		{
			return true;
		}
		const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
		if (StructProperty == nullptr)
		{
			// Arrays, strings and object references end here: their bytes in memory are not their
			// whole value, or their meaning depends on a resolver.
			return false;
		}
		// A struct's own serializer may write members reflection does not list: only a type whose
		// whole state is its bytes qualifies then.
		const UScriptStruct* Struct = StructProperty->Struct;
		if ((Struct->HasNetSerializer() || Struct->HasNativeSerializer()) && !Struct->GetCppStructOps()->bTriviallyCopyable)
		{
			return false;
		}
		// Checked even for a struct with its own serializer. One without net members passes,
		// having nothing that could disqualify it.
		for (const FProperty* Member : GetNetMembers(Struct))
		{
			if (!IsPlainNetValue(Member))
			{
				return false;
			}
		}
		return true;
	}

	void WriteNetValue(const FProperty* Property, const void* Value, FNetPacketWriter& Writer, INetObjectResolver& Resolver)
	{
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			WriteStruct(Struct->Struct, Value, Writer, Resolver);
		}
		else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			WriteArray(Array, Value, Writer, Resolver);
		}
		else if (Property->IsA<FSoftObjectProperty>())
		{
			// Tested before the general object case, which would match a soft reference too and
			// send it through the resolver; it is serialized by its property instead.
			Property->SerializeItem(Writer, const_cast<void*>(Value));
		}
		else if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			Resolver.WriteObjectRef(Writer, Object->GetObjectPropertyValue(Value));
		}
		else
		{
			Property->SerializeItem(Writer, const_cast<void*>(Value));
		}
	}

	bool ReadNetValue(const FProperty* Property, void* Value, FNetPacketReader& Reader, FNetReadContext& Context)
	{
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			return ReadStruct(Struct->Struct, Value, Reader, Context);
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			return ReadArray(Array, Value, Reader, Context);
		}
		// Keeps soft references out of the resolver, as WriteNetValue does; they fall through to
		// SerializeItem.
		if (!Property->IsA<FSoftObjectProperty>())
		{
			if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
			{
				return ReadObject(Object, Value, Reader, Context);
			}
		}
		Property->SerializeItem(Reader, Value);
		if (Reader.IsError())
		{
			return false;
		}
		if (!IsKnownEnumValue(Property, Value))
		{
			// The unknown number is already stored in Value, so a caller must look at bRejected
			// before using it. Reading goes on because the bytes themselves were sound.
			Context.bRejected = true;
		}
		return true;
	}

	bool GetRemoteCallParams(const UFunction* Function, TArray<const FProperty*>& OutParams)
	{
		OutParams.Reset();
		for (const FProperty* Param : Function->GetProperties())
		{
			// The function's property list can also hold locals, which lack CPF_Parm. The return
			// value is skipped, so it never travels with the call.
			if (!Param->HasAnyPropertyFlags(CPF_Parm) || Param->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				continue;
			}
			if (!CanNetSerialize(Param))
			{
				// OutParams then holds only the parameters before this one and must not be used.
				return false;
			}
			OutParams.Add(Param);
		}
		return true;
	}
}

FNetPropertyValue::FNetPropertyValue(const FProperty* InProperty)
	: Property(InProperty), Data(AllocateValue(InProperty->GetSize()))
{
	// The storage is raw memory until this call; reading into it or destroying it needs a
	// constructed value.
	Property->InitializeValue(Data);
}

FNetPropertyValue::~FNetPropertyValue()
{
	// The value may own memory of its own, so it is destroyed before its storage is freed.
	Property->DestroyValue(Data);
	FreeValue(Data);
}

FNetParmsBuffer::FNetParmsBuffer(const UFunction* InFunction)
	: Function(InFunction), Data(AllocateValue(InFunction->ParmsSize))
{
	// Constructs the parameters in place, so that each can be read into or destroyed. A function
	// without parameters still gets a valid one-byte block.
	Function->InitializeParms(Data);
}

FNetParmsBuffer::~FNetParmsBuffer()
{
	Function->DestroyParms(Data);
	FreeValue(Data);
}
