// Spawn arguments in archives.
#include "Game/Weapons/SpawnArg.h"

#include "Serialization/Archive.h"

// The saved form of spawn arguments (a weapon slot's persistent data). Every count read is
// checked against the bytes left and the shared budget of arguments before anything is
// allocated, and the depth is bounded, so a damaged record fails cleanly instead of exhausting
// memory or the stack.

namespace SpawnArgArchive
{
	// Bytes of a node with empty texts and no children: two text counts, type, two numbers, count.
	constexpr int64 MinNodeBytes = 4 + 4 + 8 + 8 + 4 + 4;

	struct FSpawnArgReadBudget
	{
		int32 ArgsLeft = FSpawnArg::MaxNetArgs;
	};

	void SerializeArrayAt(FArchive& Ar, TArray<FSpawnArg>& Args, int32 Depth, FSpawnArgReadBudget& Budget);

	bool IsKnownType(int32 Type)
	{
		return Type >= static_cast<int32>(ESpawnArgType::Invalid) && Type <= static_cast<int32>(ESpawnArgType::List);
	}

	void SerializeNode(FArchive& Ar, FSpawnArg& Arg, int32 Depth, FSpawnArgReadBudget& Budget)
	{
		int32 Type = static_cast<int32>(Arg.Type);
		Ar << Arg.Name << Type << Arg.Value << Arg.MaxValue << Arg.StringValue;
		if (Ar.IsLoading())
		{
			if (Ar.IsError() || !IsKnownType(Type) || Arg.StringValue.Len() > FSpawnArg::MaxArchiveStringLength
				|| Arg.Name.ToString().Len() > FSpawnArg::MaxArchiveStringLength)
			{
				Ar.SetError();
				return;
			}
			Arg.Type = static_cast<ESpawnArgType>(Type);
		}
		SerializeArrayAt(Ar, Arg.Children, Depth + 1, Budget);
	}

	void SerializeArrayAt(FArchive& Ar, TArray<FSpawnArg>& Args, int32 Depth, FSpawnArgReadBudget& Budget)
	{
		int32 Count = Args.Num();
		Ar << Count;
		if (Ar.IsLoading())
		{
			Args.Reset();
			const bool bDeeper = Count > 0 && Depth > FSpawnArg::MaxNetDepth;
			if (Ar.IsError() || bDeeper || Count > Budget.ArgsLeft || !Ar.CanHoldItems(Count, MinNodeBytes))
			{
				Ar.SetError();
				return;
			}
			Budget.ArgsLeft -= Count;
			Args.SetNum(Count);
		}
		for (FSpawnArg& Arg : Args)
		{
			SerializeNode(Ar, Arg, Depth, Budget);
			if (Ar.IsError())
			{
				return;
			}
		}
	}
}

void FSpawnArg::SerializeArray(FArchive& Ar, TArray<FSpawnArg>& Args)
{
	using namespace SpawnArgArchive;
	FSpawnArgReadBudget Budget;
	SerializeArrayAt(Ar, Args, 1, Budget);
	if (Ar.IsLoading() && Ar.IsError())
	{
		Args.Empty();
	}
}
