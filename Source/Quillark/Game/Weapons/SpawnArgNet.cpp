// Spawn arguments on the net.
#include "Game/Weapons/SpawnArg.h"
#include "Engine/NetSerialization.h"

// The network form of a spawn argument: every node in pre-order as
//   name (text), type (int32), value (double), max value (double), string value (text),
//   number of children (uint32),
// a text being its UTF-8 byte count (uint32) and the bytes. Reading is iterative, so neither a
// deep nor a wide value can exhaust the stack; a value beyond the limits is read to its end and
// refused whole, so the bytes after it stay in step.

namespace
{
	// Bytes of a node without its two texts' bytes.
	constexpr int64 MinNodeBytes = 4 + 4 + 8 + 8 + 4 + 4;

	void WriteText(FArchive& Ar, const FString& Text)
	{
		uint32 Length = static_cast<uint32>(Text.Len());
		Ar << Length;
		if (Length > 0)
		{
			Ar.Serialize(const_cast<TCHAR*>(*Text), Length);
		}
	}

	void WriteNode(FArchive& Ar, const FSpawnArg& Arg)
	{
		WriteText(Ar, Arg.Name.ToString());
		int32 Type = static_cast<int32>(Arg.Type);
		double Value = Arg.Value;
		double MaxValue = Arg.MaxValue;
		uint32 NumChildren = static_cast<uint32>(Arg.Children.Num());
		Ar << Type << Value << MaxValue;
		WriteText(Ar, Arg.StringValue);
		Ar << NumChildren;
	}

	// One node as read, before it is accepted.
	struct FReadNode
	{
		FString Name;
		int32 Type = 0;
		double Value = 0.0;
		double MaxValue = 0.0;
		FString StringValue;
		uint32 NumChildren = 0;
	};

	// False when the bytes are malformed; bTooLong when the text is longer than the limit (its
	// bytes are consumed all the same).
	bool ReadText(FArchive& Ar, FString& OutText, bool& bTooLong)
	{
		uint32 Length = 0;
		Ar << Length;
		if (Ar.IsError() || !Ar.CanHoldItems(Length, 1))
		{
			return false;
		}
		TArray<uint8> Bytes;
		Bytes.SetNumUninitialized(static_cast<int32>(Length));
		if (Length > 0)
		{
			Ar.Serialize(Bytes.GetData(), Length);
		}
		if (Ar.IsError())
		{
			return false;
		}
		if (Length > static_cast<uint32>(UE::Net::MaxNetStringLength))
		{
			bTooLong = true;
			OutText.Empty();
			return true;
		}
		OutText = FString(static_cast<int32>(Length), reinterpret_cast<const TCHAR*>(Bytes.GetData()));
		return true;
	}

	bool ReadNode(FArchive& Ar, FReadNode& Node, bool& bTooLong)
	{
		if (!ReadText(Ar, Node.Name, bTooLong))
		{
			return false;
		}
		Ar << Node.Type << Node.Value << Node.MaxValue;
		if (Ar.IsError() || !ReadText(Ar, Node.StringValue, bTooLong))
		{
			return false;
		}
		Ar << Node.NumChildren;
		return !Ar.IsError() && Ar.CanHoldItems(Node.NumChildren, MinNodeBytes);
	}

	struct FReadFrame
	{
		// Null while the value is being skipped.
		FSpawnArg* Arg;
		uint32 ChildrenLeft;
		int32 Depth;
	};
}

bool FSpawnArg::NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess)
{
	bOutSuccess = true;
	if (!Ar.IsLoading())
	{
		// Written whole, limits or not: the reader is the one that refuses.
		struct FWriteFrame
		{
			const FSpawnArg* Arg;
			int32 NextChild;
		};
		TArray<FWriteFrame, TInlineAllocator<MaxNetDepth>> Stack;
		WriteNode(Ar, *this);
		Stack.Add({this, 0});
		while (Stack.Num() > 0)
		{
			FWriteFrame& Top = Stack.Last();
			if (Top.NextChild >= Top.Arg->Children.Num())
			{
				Stack.Pop(false);
				continue;
			}
			const FSpawnArg& Child = Top.Arg->Children[Top.NextChild++];
			WriteNode(Ar, Child);
			Stack.Add({&Child, 0});
		}
		return true;
	}

	*this = FSpawnArg();
	bool bRefused = false;
	int32 NumArgs = 0;
	TArray<FReadFrame, TInlineAllocator<MaxNetDepth>> Stack;
	// Reads one node into Into (unless refused), pushing it to receive its children.
	auto ReadInto = [&](FSpawnArg* Into, int32 Depth) -> bool {
		FReadNode Node;
		bool bTooLong = false;
		if (!ReadNode(Ar, Node, bTooLong))
		{
			return false;
		}
		++NumArgs;
		const bool bKnownType = Node.Type >= static_cast<int32>(ESpawnArgType::Invalid) && Node.Type <= static_cast<int32>(ESpawnArgType::List);
		bRefused |= bTooLong || !bKnownType || Depth > MaxNetDepth || NumArgs > MaxNetArgs || Node.NumChildren > static_cast<uint32>(MaxNetArgs);
		FSpawnArg* Kept = bRefused ? nullptr : Into;
		if (Kept != nullptr)
		{
			Kept->Name = FName(*Node.Name);
			Kept->Type = static_cast<ESpawnArgType>(Node.Type);
			Kept->Value = Node.Value;
			Kept->MaxValue = Node.MaxValue;
			Kept->StringValue = MoveTemp(Node.StringValue);
			// Exactly this many children are added, so the pointers to them stay valid.
			Kept->Children.Reserve(static_cast<int32>(Node.NumChildren));
		}
		if (Node.NumChildren > 0)
		{
			Stack.Add({Kept, Node.NumChildren, Depth});
		}
		return true;
	};

	if (!ReadInto(this, 1))
	{
		*this = FSpawnArg();
		return false;
	}
	while (Stack.Num() > 0)
	{
		FReadFrame& Top = Stack.Last();
		if (Top.ChildrenLeft == 0)
		{
			Stack.Pop(false);
			continue;
		}
		--Top.ChildrenLeft;
		const int32 ChildDepth = Top.Depth + 1;
		FSpawnArg* Child = !bRefused && Top.Arg != nullptr ? &Top.Arg->Children.AddDefaulted_GetRef() : nullptr;
		// Top may move when the stack grows; nothing of it is used after this point.
		if (!ReadInto(Child, ChildDepth))
		{
			*this = FSpawnArg();
			return false;
		}
	}
	if (bRefused)
	{
		*this = FSpawnArg();
		bOutSuccess = false;
	}
	return true;
}
