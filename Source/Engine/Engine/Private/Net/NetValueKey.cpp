#include "Private/Net/NetValueKey.h"

#include "Net/NetGUIDCache.h"
#include "Private/Net/NetBytes.h"
#include "Private/Net/NetPropertySerializer.h"
#include "UObject/ArrayProperty.h"
#include "UObject/Object.h"
#include "UObject/ObjectProperty.h"
#include "UObject/ScriptContainerOps.h"
#include "UObject/ScriptStruct.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectProperty.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StrProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/TextProperty.h"
#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectProperty.h"

#include <cstring>

namespace
{
	// Appends to a key.
	struct FKeyWriter
	{
		TArray<uint8>& Key;

		bool Put(const void* Data, int32 Size)
		{
			// An empty string's or array's data may be null: nothing to add, and no copy from null.
			if (Size > 0)
			{
				Key.Append(static_cast<const uint8*>(Data), Size);
			}
			return true;
		}
	};

	// Compares with a kept key, part by part.
	struct FKeyReader
	{
		const uint8* At;
		const uint8* End;

		// Inline, so the fixed sizes of most parts compare without a call.
		FORCEINLINE bool Put(const void* Data, int32 Size)
		{
			if (Size <= 0)
			{
				return true;
			}
			if (End - At < Size || !UE::Net::SameBytes(At, Data, Size))
			{
				return false;
			}
			At += Size;
			return true;
		}
	};

	// Compares with a kept key of a fixed size (FNetValueKey::GetFixedSize), which holds every
	// part: no part can run past its end. Kept in a register by the one loop that uses it.
	struct FFixedKeyReader
	{
		const uint8* At;

		FORCEINLINE bool Put(const void* Data, int32 Size)
		{
			if (!UE::Net::SameBytes(At, Data, Size))
			{
				return false;
			}
			At += Size;
			return true;
		}
	};

	template <typename TSink, typename T>
	FORCEINLINE bool PutValue(TSink& Sink, const T& Value)
	{
		return Sink.Put(&Value, sizeof(T));
	}

	template <typename TSink>
	bool PutString(TSink& Sink, const FString& Text)
	{
		const int32 Len = Text.Len();
		return PutValue(Sink, Len) && Sink.Put(*Text, Len * static_cast<int32>(sizeof(TCHAR)));
	}

	// An object as a reference travels: by its identity in the table and whether it is valid. A
	// pointer that names no live object of the table has no key.
	template <typename TSink>
	FORCEINLINE bool PutObject(TSink& Sink, const UObject* Object)
	{
		FNetRefKey Key;
		if (!FNetRefKey::Make(Object, 0, Key))
		{
			return false;
		}
		const int32 Slot[2] = {Key.Slot, Key.Serial};
		return Sink.Put(Slot, sizeof(Slot)) && PutValue(Sink, Key.bValid);
	}
}

FNetValueKey::~FNetValueKey() = default;

uint64 FNetValueKey::MakeRefEpoch(const FNetGUIDCache& Guids)
{
	return (static_cast<uint64>(Guids.GetRefGeneration()) << 32) | FUObjectArray::Get().GetRenameSerial();
}

TUniquePtr<FNetValueKey> FNetValueKey::Make(const FProperty* Property)
{
	TUniquePtr<FNetValueKey> Key = MakeUnique<FNetValueKey>();
	if (!Key->AddSteps(Property, 0))
	{
		return nullptr;
	}
	Key->bSingleObject = Key->Steps.Num() == 1 && Key->Steps[0].Kind == EStep::Object && Key->Steps[0].Offset == 0;
	Key->FixedSize = Key->bReferences ? static_cast<int32>(sizeof(uint64)) : 0;
	for (const FStep& Step : Key->Steps)
	{
		if (Step.Kind != EStep::Bytes && Step.Kind != EStep::Object)
		{
			Key->FixedSize = INDEX_NONE;
			break;
		}
		// An object's part: its slot, serial number and validity (PutObject).
		Key->FixedSize += Step.Kind == EStep::Bytes ? Step.Size : static_cast<int32>(2 * sizeof(int32) + sizeof(uint8));
	}
	return Key;
}

void FNetValueKey::AddBytes(int32 Offset, int32 Size)
{
	if (!Steps.IsEmpty() && Steps.Last().Kind == EStep::Bytes && Steps.Last().Offset + Steps.Last().Size == Offset)
	{
		Steps.Last().Size += Size;
		return;
	}
	Steps.Add(FStep{EStep::Bytes, Offset, Size, nullptr});
}

bool FNetValueKey::AddSteps(const FProperty* Property, int32 Offset)
{
	if (UE::Net::IsPlainNetValue(Property))
	{
		AddBytes(Offset, Property->GetElementSize());
		return true;
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		const UScriptStruct* Struct = StructProperty->Struct;
		// Its own serializer decides what travels; a plain one was taken above.
		if (Struct->HasNetSerializer() || Struct->HasNativeSerializer())
		{
			return false;
		}
		for (const FProperty* Member : UE::Net::GetNetMembers(Struct))
		{
			for (int32 Index = 0; Index < Member->ArrayDim; ++Index)
			{
				if (!AddSteps(Member, Offset + Member->GetOffset_ForInternal() + Member->GetElementSize() * Index))
				{
					return false;
				}
			}
		}
		return true;
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		TUniquePtr<FNetValueKey> Element = Make(Array->Inner);
		if (!Element)
		{
			return false;
		}
		bReferences |= Element->bReferences;
		const int32 ElementSize = Array->Inner->GetElementSize();
		Steps.Add(FStep{EStep::Array, Offset, ElementSize, Element.Get(), Array->Ops, Element->IsFlat(ElementSize), Element->bSingleObject});
		Elements.Add(MoveTemp(Element));
		return true;
	}
	// Soft references travel as their path, before any other reference kind is tried.
	if (Property->IsA<FSoftObjectProperty>())
	{
		Steps.Add(FStep{EStep::SoftObject, Offset, 0, nullptr});
		return true;
	}
	if (Property->IsA<FWeakObjectProperty>())
	{
		bReferences = true;
		Steps.Add(FStep{EStep::WeakObject, Offset, 0, nullptr});
		return true;
	}
	if (Property->IsA<FObjectProperty>())
	{
		bReferences = true;
		Steps.Add(FStep{EStep::Object, Offset, 0, nullptr});
		return true;
	}
	if (Property->IsA<FStrProperty>())
	{
		Steps.Add(FStep{EStep::String, Offset, 0, nullptr});
		return true;
	}
	if (Property->IsA<FTextProperty>())
	{
		Steps.Add(FStep{EStep::Text, Offset, 0, nullptr});
		return true;
	}
	return false;
}

bool FNetValueKey::IsFlat(int32 ElementSize) const
{
	return Steps.Num() == 1 && Steps[0].Kind == EStep::Bytes && Steps[0].Offset == 0 && Steps[0].Size == ElementSize;
}

template <typename TSink>
bool FNetValueKey::Visit(const uint8* Value, TSink& Sink) const
{
	for (const FStep& Step : Steps)
	{
		const uint8* At = Value + Step.Offset;
		bool bSame = true;
		switch (Step.Kind)
		{
		case EStep::Bytes:
			bSame = Sink.Put(At, Step.Size);
			break;
		case EStep::String:
			bSame = PutString(Sink, *reinterpret_cast<const FString*>(At));
			break;
		case EStep::Text:
			bSame = PutString(Sink, reinterpret_cast<const FText*>(At)->ToString());
			break;
		case EStep::Object:
			bSame = PutObject(Sink, *reinterpret_cast<const UObject* const*>(At));
			break;
		case EStep::WeakObject:
			bSame = PutObject(Sink, reinterpret_cast<const FWeakObjectPtr*>(At)->Get());
			break;
		case EStep::SoftObject:
		{
			const FSoftObjectPath& Path = reinterpret_cast<const FSoftObjectPtr*>(At)->ToSoftObjectPath();
			bSame = PutValue(Sink, Path.GetAssetPathName()) && PutString(Sink, Path.GetSubPathString());
			break;
		}
		case EStep::Array:
		{
			// The engine's array ops take a mutable array; nothing here writes through it.
			void* Array = const_cast<uint8*>(At);
			const int32 Num = Step.ArrayOps->Num(Array);
			const uint8* Data = static_cast<const uint8*>(Step.ArrayOps->GetData(Array));
			bSame = PutValue(Sink, Num);
			if (!bSame)
			{
				break;
			}
			if (Step.bFlatElements)
			{
				bSame = Sink.Put(Data, Num * Step.Size);
				break;
			}
			if (Step.bObjectElements)
			{
				for (int32 Index = 0; bSame && Index < Num; ++Index)
				{
					bSame = PutObject(Sink, *reinterpret_cast<const UObject* const*>(Data + Index * Step.Size));
				}
				break;
			}
			for (int32 Index = 0; bSame && Index < Num; ++Index)
			{
				bSame = Step.Element->Visit(Data + Index * Step.Size, Sink);
			}
			break;
		}
		}
		if (!bSame)
		{
			return false;
		}
	}
	return true;
}

bool FNetValueKey::Matches(const void* Value, const uint8* Key, int32 KeySize, uint64 RefEpoch) const
{
	FKeyReader Reader{Key, Key + KeySize};
	if (bReferences && !PutValue(Reader, RefEpoch))
	{
		return false;
	}
	if (bSingleObject)
	{
		return PutObject(Reader, *static_cast<const UObject* const*>(Value)) && Reader.At == Reader.End;
	}
	return Visit(static_cast<const uint8*>(Value), Reader) && Reader.At == Reader.End;
}

bool FNetValueKey::MatchesFixed(const void* Value, const uint8* Key, uint64 RefEpoch) const
{
	FFixedKeyReader Reader{Key};
	if (bReferences && !PutValue(Reader, RefEpoch))
	{
		return false;
	}
	// Only numbers and object references make a key of a fixed size.
	for (const FStep& Step : Steps)
	{
		const uint8* At = static_cast<const uint8*>(Value) + Step.Offset;
		if (!(Step.Kind == EStep::Bytes ? Reader.Put(At, Step.Size) : PutObject(Reader, *reinterpret_cast<const UObject* const*>(At))))
		{
			return false;
		}
	}
	return true;
}

bool FNetValueKey::Store(const void* Value, TArray<uint8>& OutKey, uint64 RefEpoch) const
{
	OutKey.Reset();
	FKeyWriter Writer{OutKey};
	if (bReferences)
	{
		PutValue(Writer, RefEpoch);
	}
	if (!Visit(static_cast<const uint8*>(Value), Writer))
	{
		OutKey.Reset();
		return false;
	}
	return true;
}
